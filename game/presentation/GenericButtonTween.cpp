/*
 * Runs the pre-tween callbacks once at creation, then sets the object's starting scale.
 */
#include "game/presentation/GenericButtonTween.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void GenericButtonTween::Awake() {
    for (const auto& action : PreTweenEvent)
        if (action) action();
    // The callbacks have already run, so a positive `from` overrides any scale they set. Zero or
    // less keeps the scale as it is, which also avoids collapsing the object to nothing.
    if (from > 0.0f) transform().SetLocalScale({from, from, from});
}

void GenericButtonTween::OnEnable() { StartTween(); }

// The tweens themselves arrive with the engine's animation module.
void GenericButtonTween::StartTween() {}

void GenericButtonTween::MoveField() {}

void GenericButtonTween::MoveCube(const engine::Vector3&) {}

void GenericButtonTween::DestroyMe() { engine::Destroy(&gameObject()); }

// Takes whole seconds and hands them to the engine's delayed destroy as a float.
void GenericButtonTween::DestroyMe(int seconds) { engine::Destroy(&gameObject(), static_cast<float>(seconds)); }

void GenericButtonTween::Describe(nlohmann::json& out) const {
    out["tweenType"] = std::string(TweenTypeName(tweenType));
    out["duration"] = duration;
    out["delay"] = delay;
    out["to"] = to;
}
