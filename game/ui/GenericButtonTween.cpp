/*
 * Turns the tween fields that a scene sets into one engine tween on the object's own transform.
 * Activation goes through StartTween, which picks the target by kind, then Configure adds delay,
 * ease, loops and completion actions. MoveY has no target at that point: it arrives later through
 * MoveCube, while MoveField repeats the MoveZ slide on request. The fields are read when a tween
 * is built, so a change made afterwards affects the next tween, not the running one.
 */
#include "game/ui/GenericButtonTween.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void GenericButtonTween::Awake() {
    for (const auto& action : PreTweenEvent)
        if (action) action();
    // Applied once, at creation, and not again on later activations. With the default 0 the object
    // keeps the scale that the scene gave it.
    if (from > 0.0f) transform().SetLocalScale({from, from, from});
}

void GenericButtonTween::OnEnable() { StartTween(); }

void GenericButtonTween::StartTween() {
    engine::Transform& t = transform();
    // Kinds that keep an axis take it from here, at each start. MoveUp from z 5 heads for z 3;
    // started again from there, it heads for z 1.
    const engine::Vector3 pos = t.position();
    engine::Tween tween;
    switch (tweenType) {
        case TweenType::Scale: tween = engine::Tween::Scale(t, {to, to, to}, duration); break;
        case TweenType::Move: tween = engine::Tween::Move(t, {to, to, to}, duration); break;
        case TweenType::Rotate: tween = engine::Tween::Rotate(t, engine::Vector3{to, to, to}, duration); break;
        case TweenType::MoveZ: tween = engine::Tween::Move(t, {0.0f, 0.0f, to}, duration); break;
        case TweenType::MoveX: tween = engine::Tween::Move(t, {to, pos.y, pos.z}, duration); break;
        case TweenType::MoveUp: tween = engine::Tween::Move(t, {pos.x, to, pos.z - 2.0f}, duration); break;
        case TweenType::MoveUpCoin: {
            // Each coin drifts a little sideways and in depth so that a pile fans out.
            const float a = static_cast<float>(engine::Random::Range(-2, 2));
            const float b = static_cast<float>(engine::Random::Range(-2, 2));
            tween = engine::Tween::Move(t, {pos.x + a, to, pos.z + b}, duration);
            break;
        }
        // Returning here skips Configure, so activation alone runs no PostTweenEvent for these
        // kinds.
        case TweenType::MoveY:  // driven by MoveCube
        case TweenType::None: return;
    }
    Configure(tween);
}

void GenericButtonTween::Configure(engine::Tween& tween) {
    tween.SetDelay(delay).SetEase(easeType).SetLoops(loopCount);
    if (PostTweenEvent.empty()) return;
    // A copy: a post action may destroy this behaviour before the list would be read.
    tween.OnComplete([actions = PostTweenEvent] {
        for (const auto& action : actions)
            if (action) action();
    });
}

void GenericButtonTween::MoveField() {
    // A call on another kind is ignored without a log line, and its PostTweenEvent does not run.
    if (tweenType != TweenType::MoveZ) return;
    engine::Tween tween = engine::Tween::Move(transform(), {0.0f, 0.0f, to}, duration);
    Configure(tween);
}

void GenericButtonTween::MoveCube(const engine::Vector3& pos) {
    if (tweenType != TweenType::MoveY) return;
    engine::Tween tween = engine::Tween::Move(transform(), pos, duration);
    Configure(tween);
}

void GenericButtonTween::DestroyMe() { engine::Destroy(&gameObject()); }

void GenericButtonTween::DestroyMe(int seconds) { engine::Destroy(&gameObject(), static_cast<float>(seconds)); }

void GenericButtonTween::Describe(nlohmann::json& out) const {
    out["tweenType"] = std::string(TweenTypeName(tweenType));
    out["delay"] = delay;
    out["duration"] = duration;
    out["from"] = from;
    out["to"] = to;
    out["loopCount"] = loopCount;
}
