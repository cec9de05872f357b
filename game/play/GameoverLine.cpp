#include "game/play/GameoverLine.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameTags.h"
#include "game/play/Cube.h"
#include "game/play/GameplayManager.h"

void GameoverLine::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(GameTags::CUBE)) return;
    Cube* cube = other.gameObject().GetComponent<Cube>();
    if (!cube) return;
    cube->crossCount += 1;
    // Exactly the second entry ends the game; later entries of the same cube do nothing more.
    if (cube->crossCount == 2)
        if (GameplayManager* driver = GameplayManagerRef.get()) driver->SetGameOver(false);
}

void GameoverLine::Describe(nlohmann::json& out) const { out["hasGameplayManager"] = static_cast<bool>(GameplayManagerRef); }
