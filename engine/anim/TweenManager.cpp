#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// Frame times add up with rounding error (ten frames of 0.1 s make 0.9999999 s); a play that is
// this close to its end counts as ended, so a 1 s tween finishes on the frame that reaches 1 s.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [this](const auto& r) {
        return !r->dead && TargetAlive(*r);
    }));
}

TweenId TweenManager::Add(GameObject* object, std::weak_ptr<LifeToken> target, float duration, Starter starter) {
    auto r = std::make_unique<Record>();
    r->id = nextId_++;
    r->bound = object != nullptr;
    r->object = object;
    r->target = std::move(target);
    r->starter = std::move(starter);
    // A broken duration plays as an instant jump rather than never ending or dividing by zero.
    r->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    r->createdFrame = Runtime::Current().time.frameCount;
    records_.push_back(std::move(r));
    return records_.back()->id;
}

TweenManager::Record* TweenManager::FindRecord(TweenId id) {
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const std::unique_ptr<Record>& r, TweenId wanted) { return r->id < wanted; });
    return it != records_.end() && (*it)->id == id ? it->get() : nullptr;
}

TweenManager::Record* TweenManager::LiveRecord(TweenId id) {
    TweenManager* manager = Runtime::Current().Find<TweenManager>();
    Record* r = manager && id != 0 ? manager->FindRecord(id) : nullptr;
    return r && !r->dead && manager->TargetAlive(*r) ? r : nullptr;
}

bool TweenManager::TargetAlive(const Record& r) const {
    if (!r.bound) return true;
    auto token = r.target.lock();
    return token && token->alive;
}

float TweenManager::ValueFraction(const Record& r, int leg, float progress) const {
    // With ping-pong every odd leg runs the curve backwards, so the way back mirrors the way there.
    if (r.loopType == LoopType::PingPong && leg % 2 == 1) return Evaluate(r.ease, 1.0f - progress);
    return Evaluate(r.ease, progress);
}

void TweenManager::Advance(Record& r, double scaledDt, double unscaledDt) {
    r.clock += r.unscaled ? unscaledDt : scaledDt;
    if (!r.started) {
        if (r.clock < r.delay - TIME_EPSILON) return;
        r.clock = std::max(0.0, r.clock - r.delay);
        r.started = true;
        r.apply = r.starter();
    }
    const bool forever = r.loops < 0;
    if (r.duration <= 0.0f) {
        if (forever) {
            // One play per frame: an instant endless tween must not spin the frame.
            r.apply(ValueFraction(r, r.playsDone, 1.0f));
            ++r.playsDone;
            r.clock = 0.0;
            return;
        }
        Complete(r);
        return;
    }
    const double plays = std::floor((r.clock + TIME_EPSILON) / r.duration);
    if (plays >= 1.0) {
        if (!forever && plays >= static_cast<double>(r.loops - r.playsDone)) {
            Complete(r);
            return;
        }
        // playsDone only matters for its parity once a tween loops forever; keep it small.
        const auto whole = static_cast<long long>(plays);
        r.playsDone = forever ? static_cast<int>((r.playsDone + whole) % 2) : r.playsDone + static_cast<int>(whole);
        r.clock = std::max(0.0, r.clock - plays * r.duration);
    }
    r.apply(ValueFraction(r, r.playsDone, static_cast<float>(r.clock / r.duration)));
}

void TweenManager::Finish(Record& r) {
    r.dead = true;
    // Actions may make or kill tweens (records_ may grow); run a copy.
    std::vector<std::function<void()>> actions;
    actions.swap(r.onComplete);
    for (auto& action : actions)
        if (action) action();
}

void TweenManager::Complete(Record& r) {
    if (r.dead) return;
    if (!TargetAlive(r)) {
        r.dead = true;
        return;
    }
    if (!r.started) {
        r.started = true;
        r.apply = r.starter();
    }
    const int lastLeg = r.loops < 0 ? r.playsDone : std::max(r.loops - 1, 0);
    r.apply(ValueFraction(r, lastLeg, 1.0f));
    r.playsDone = r.loops < 0 ? r.playsDone + 1 : r.loops;
    Finish(r);
}

void TweenManager::LateFrame(double dt) {
    const TimeState& time = Runtime::Current().time;
    const double unscaled = time.unscaledDeltaTime;
    ++advancing_;
    // Tweens made during the walk (by completion actions) are not visited: their time starts next frame.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.dead) continue;
        if (!TargetAlive(r)) {
            r.dead = true;
            continue;
        }
        if (r.createdFrame == time.frameCount) continue;
        Advance(r, dt, unscaled);
    }
    --advancing_;
    Compact();
}

void TweenManager::SceneUnloaded() {
    for (auto& r : records_) {
        if (r->dead) continue;
        GameObject* object = r->object.get();
        if (r->bound && object && object->isPersistent()) continue;
        r->dead = true;
    }
    Compact();
}

void TweenManager::Kill(GameObject& object, bool complete) {
    // By index, and compacted only at the end: completion actions may add or kill tweens meanwhile.
    ++advancing_;
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.dead || !r.bound || r.object.get() != &object) continue;
        if (complete)
            Complete(r);
        else
            r.dead = true;
    }
    --advancing_;
    Compact();
}

bool TweenManager::IsTweening(const GameObject& object) const {
    return std::any_of(records_.begin(), records_.end(), [&](const auto& r) {
        return !r->dead && r->bound && r->object.get() == &object && TargetAlive(*r);
    });
}

void TweenManager::Compact() {
    if (advancing_ > 0) return;
    std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->dead; });
}

}  // namespace engine
