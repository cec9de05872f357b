/*
 * Counts how often each cube enters the trigger volume and ends the game as lost on a cube's
 * second entry. OnEnable notes the cubes that already overlap the volume, OnTriggerEnter spends a
 * cube's note instead of counting that entry, and FixedUpdate drops the remaining notes after a
 * few physics steps.
 */
#include "game/play/GameoverLine.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameTags.h"
#include "game/play/Cube.h"
#include "game/play/GameplayManager.h"

void GameoverLine::OnEnable() {
    insideAtActivation_.clear();
    stepsToForget_ = 0;
    const engine::Collider* volume = GetComponent<engine::Collider>();
    if (!volume) return;
    const engine::Bounds line = volume->bounds();
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(GameTags::CUBE)) {
        Cube* cube = object->GetComponent<Cube>();
        const engine::Collider* box = object->GetComponent<engine::Collider>();
        if (cube && box && line.Intersects(box->bounds())) insideAtActivation_.emplace_back(cube);
    }
    if (!insideAtActivation_.empty()) stepsToForget_ = REPORT_STEPS;
}

void GameoverLine::FixedUpdate() {
    if (stepsToForget_ == 0) return;
    // With REPORT_STEPS at 3 the counter goes 3, 2, 1, 0, so the notes are dropped in the third
    // step; an entry after that counts as a real crossing.
    if (--stepsToForget_ == 0) insideAtActivation_.clear();
}

void GameoverLine::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(GameTags::CUBE)) return;
    Cube* cube = other.gameObject().GetComponent<Cube>();
    if (!cube) return;
    // A cube that was inside when the line came back has not crossed it.
    const auto noted = std::find_if(insideAtActivation_.begin(), insideAtActivation_.end(),
                                    [cube](const engine::Ref<Cube>& c) { return c.get() == cube; });
    if (noted != insideAtActivation_.end()) {
        insideAtActivation_.erase(noted);
        return;
    }
    // The count lives on the cube, so it carries over when another line object takes over.
    cube->crossCount += 1;
    // Exactly the second entry ends the game; later entries of the same cube do nothing more.
    if (cube->crossCount == 2)
        if (GameplayManager* gameplay = GameplayManagerRef.get()) gameplay->SetGameOver(false);
}

void GameoverLine::Describe(nlohmann::json& out) const { out["hasGameplayManager"] = static_cast<bool>(GameplayManagerRef); }
