/*
 * Lays an opening arrangement as a timed routine: Init starts Spawn, which takes one pooled cube
 * per point, places it above its resting spot, hands it to the field and tweens it down. The pool
 * and the field controller are reached through their static instances.
 */
#include "game/play/Patterns.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/Pool_Manager.h"
#include "game/ui/GenericButtonTween.h"

void Patterns::Init() {
    // An inactive parent also stops the laying, even when this object itself was just activated.
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warn("Patterns: " + gameObject().name + " is inactive and cannot lay its cubes");
        return;
    }
    StartCoroutine(Spawn());
}

engine::Routine Patterns::Spawn() {
    // A copy: the scene may edit the arrangement while its cubes are still coming in.
    const std::vector<PatternPoint> laying = points;
    for (const PatternPoint& point : laying) {
        // Looked up again for each cube, because the pool clears its instance when destroyed,
        // which can happen during the wait below.
        Pool_Manager* pool = Pool_Manager::instance;
        if (!pool || !point.spawnPoint) {
            engine::Log::Warn("Patterns: no cube pool or no spawn point, the pattern stops");
            co_return;
        }
        const engine::Vector3 rest = point.spawnPoint->position();
        // A resting height of 0.5 makes the cube appear at 7.5.
        engine::GameObject* object = pool->GetCube(rest + engine::Vector3(0.0f, DROP_HEIGHT, 0.0f),
                                                   engine::IdentityRotation(), false, Cube::Type::NORMAL);
        Cube* cube = object ? object->GetComponent<Cube>() : nullptr;
        if (cube) {
            if (CubeSpawnController* spawner = CubeSpawnController::instance) {
                spawner->AddToField(cube);
                cube->SetRef(spawner);
            }
            if (GenericButtonTween* tween = object->GetComponent<GenericButtonTween>()) {
                tween->easeType = easeType;
                tween->tweenType = TweenType::MoveY;
                tween->duration = time;
                tween->MoveCube(rest);
            }
            // A reused cube still carries its old number, so every cube needs this.
            cube->SetValue(point.value);
            if (cube->aimLine) cube->aimLine->SetActive(false);
        }
        // Equal to the drop's duration: at 0.2 s, the fifth cube appears after about 0.8 s.
        co_await engine::Wait(time);
    }
}

void Patterns::Describe(nlohmann::json& out) const {
    out["easeType"] = std::string(engine::EaseName(easeType));
    out["time"] = time;
    nlohmann::json list = nlohmann::json::array();
    for (const PatternPoint& p : points) list.push_back(p.value);
    out["points"] = std::move(list);
}
