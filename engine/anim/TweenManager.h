#pragma once
// The runtime's running tweens (see Tween.h for what a tween does). Reached as
// Runtime::Current().Get<TweenManager>(); the Tween functions do that themselves. Tweens advance in
// LateFrame, after LateUpdate, in the order they were made.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class TweenManager : public Subsystem {
public:
    void LateFrame(double dt) override;
    void SceneUnloaded() override;

    // Tweens that have not completed or been killed.
    std::size_t activeCount() const;

private:
    friend class Tween;

    // Reads the start value and returns the function that writes the value at an eased fraction.
    using Starter = std::function<std::function<void(float)>()>;

    struct Record {
        TweenId id = 0;
        bool bound = false;                  // has a target object
        Ref<GameObject> object;              // the target object, for Kill(target) and persistence
        std::weak_ptr<LifeToken> target;     // the object or the component the tween drives
        Starter starter;
        std::function<void(float)> apply;    // set when the tween starts
        std::vector<std::function<void()>> onComplete;
        float duration = 0.0f;
        float delay = 0.0f;
        Ease ease = Ease::Linear;
        int loops = 1;                       // plays in all; -1 forever
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        double clock = 0.0;                  // seconds into the delay, then into the current play
        int playsDone = 0;
        bool started = false;
        bool dead = false;
        std::uint64_t createdFrame = 0;
    };

    TweenId Add(GameObject* object, std::weak_ptr<LifeToken> target, float duration, Starter starter);
    Record* FindRecord(TweenId id);
    // The record of a tween that is still running in the current runtime, or nullptr.
    static Record* LiveRecord(TweenId id);
    void Advance(Record& r, double scaledDt, double unscaledDt);
    void Finish(Record& r);                  // completion actions
    void Complete(Record& r);                // jumps to the final value, then Finish
    bool TargetAlive(const Record& r) const;
    float ValueFraction(const Record& r, int leg, float progress) const;
    void Kill(GameObject& object, bool complete);
    bool IsTweening(const GameObject& object) const;
    void Compact();

    std::vector<std::unique_ptr<Record>> records_;  // ascending id
    TweenId nextId_ = 1;
    int advancing_ = 0;
};

}  // namespace engine
