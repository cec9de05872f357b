#include "game/play/InputManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/foundation/GameTags.h"
#include "game/play/Cube.h"

namespace {

// Null when the held object has been destroyed during the touch or carries no Cube. The event is
// then skipped, but a lift still removes the record.
Cube* HeldCube(const TouchLocation& location) {
    engine::GameObject* object = location.selectable.get();
    return object ? object->GetComponent<Cube>() : nullptr;
}

}  // namespace

void InputManager::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        const engine::Vector3 screen{touch.position.x, touch.position.y, 0.0f};
        auto held = std::find_if(toucheLocations.begin(), toucheLocations.end(),
                                 [&](const TouchLocation& t) { return t.touchId == touch.fingerId; });
        switch (touch.phase) {
            case engine::TouchPhase::Began: {
                // A finger id is unique among live touches, so a record already holding it is left
                // over from a cancelled touch; kept, it would steer this new touch's drags and lift.
                std::erase_if(toucheLocations, [&](const TouchLocation& t) { return t.touchId == touch.fingerId; });
                // A touch that lands on a dialog, a button or the banner is theirs, never the field's.
                if (touch.overUI) break;
                engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::main();
                if (!camera) break;
                engine::RaycastHit hit;
                if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit)) break;
                if (!hit.collider || !hit.collider->CompareTag(GameTags::CUBE)) break;
                engine::GameObject& object = hit.collider->gameObject();
                toucheLocations.emplace_back(touch.fingerId, &object);
                if (Cube* cube = object.GetComponent<Cube>()) cube->OnTouchDown(screen);
                break;
            }
            case engine::TouchPhase::Moved:
                if (held == toucheLocations.end()) break;
                if (Cube* cube = HeldCube(*held)) cube->OnTouchDrag(screen);
                break;
            case engine::TouchPhase::Ended:
                if (held == toucheLocations.end()) break;
                if (Cube* cube = HeldCube(*held)) cube->OnTouchUp(screen);
                toucheLocations.erase(held);
                break;
            case engine::TouchPhase::Stationary:
            case engine::TouchPhase::Canceled:
                // A cancelled touch keeps its record on purpose: only a lift releases a cube.
                break;
        }
    }
}

void InputManager::Describe(nlohmann::json& out) const {
    nlohmann::json held = nlohmann::json::array();
    for (const TouchLocation& t : toucheLocations) {
        engine::GameObject* object = t.selectable.get();
        held.push_back({{"touchId", t.touchId}, {"selectable", object ? object->name : ""}});
    }
    out["toucheLocations"] = held;
}
