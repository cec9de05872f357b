#pragma once
// Animates its object when the object becomes active: buttons and panels scale, move or turn in,
// a field slides along its depth axis, an opening-pattern cube drops into place. Actions set by
// the scene run when the object is created (PreTweenEvent) and after each tween (PostTweenEvent).
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/ui/TweenType.h"

class GenericButtonTween : public engine::Behaviour {
public:
    float delay = 0.0f;     // before the tween starts
    float duration = 0.5f;  // length of the tween
    engine::Ease easeType = engine::Ease::OutBack;
    TweenType tweenType = TweenType::Scale;
    float from = 0.0f;  // start scale on all three axes, applied when the object is created if > 0
    float to = 1.0f;    // target scale, coordinate or angle, by kind
    int loopCount = 1;
    std::vector<std::function<void()>> PreTweenEvent;
    std::vector<std::function<void()>> PostTweenEvent;

    // Slides a field to (0, 0, `to`); only for MoveZ.
    void MoveField();
    // Drops the object to the world position `pos`; only for MoveY.
    void MoveCube(const engine::Vector3& pos);
    void DestroyMe();
    void DestroyMe(int delay);

    // When the object is created: PreTweenEvent, then the start scale.
    void Awake() override;
    // Each time the object becomes active: the tween of `tweenType`.
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

private:
    void StartTween();
    void Configure(engine::Tween& tween);
};
