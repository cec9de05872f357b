#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutineId Behaviour::StartCoroutine(Routine routine) {
    if (routine.done()) return 0;
    if (!gameObject().activeInHierarchy() || isDestroyed()) {
        Log::Warn("routine not started: object '" + gameObject().name + "' is inactive");
        return 0;
    }
    RoutineId id = nextId_++;
    // The first stretch runs now; Step resumes from the initial suspension.
    if (!routine.Step(Time::time(), Time::realtimeSinceStartup(), Time::frameCount())) return id;
    // The routine may have deactivated its own object in that first stretch.
    if (!gameObject().activeInHierarchy() || isDestroyed()) return id;
    routines_.push_back(Slot{id, std::move(routine), Time::frameCount()});
    return id;
}

void Behaviour::StopCoroutine(RoutineId id) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Slot& s) { return s.id == id; });
    if (it == routines_.end()) return;
    if (steppingRoutines_) {
        it->stopped = true;  // the stepping loop drops it; it may be the one running now
    } else {
        routines_.erase(it);
    }
}

void Behaviour::StopAllCoroutines() {
    if (steppingRoutines_) {
        for (Slot& s : routines_) s.stopped = true;
    } else {
        routines_.clear();
    }
}

void Behaviour::StepRoutines() {
    if (routines_.empty()) return;
    steppingRoutines_ = true;
    const std::uint64_t frame = Time::frameCount();
    // Routines started during this loop are appended and first resumed next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (!gameObject().activeInHierarchy() || isDestroyed()) break;
        if (routines_[i].stopped || routines_[i].lastFrame == frame) continue;
        routines_[i].lastFrame = frame;
        // Stepped from a local: the routine may start others, which appends to the vector.
        Routine r = std::move(routines_[i].routine);
        bool more = r.Step(Time::time(), Time::realtimeSinceStartup(), frame);
        if (more && !routines_[i].stopped) routines_[i].routine = std::move(r);
        else routines_[i].stopped = true;
    }
    steppingRoutines_ = false;
    if (!gameObject().activeInHierarchy() || isDestroyed()) {
        routines_.clear();
        return;
    }
    std::erase_if(routines_, [](const Slot& s) { return s.stopped; });
}

void Behaviour::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    timers_.push_back(Timer{name, std::move(fn), Time::time() + delay, -1.0});
}

void Behaviour::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float period) {
    timers_.push_back(Timer{name, std::move(fn), Time::time() + delay, std::max(0.0f, period)});
}

void Behaviour::CancelInvoke(const std::string& name) {
    for (Timer& t : timers_)
        if (t.name == name) t.cancelled = true;
}

void Behaviour::CancelInvoke() {
    for (Timer& t : timers_) t.cancelled = true;
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.name == name && !t.cancelled; });
}

void Behaviour::StepTimers() {
    if (timers_.empty()) return;
    const double now = Time::time() + 1e-6;
    // Index loop: a timer's action may add timers (appended) or cancel any of them.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].cancelled || timers_[i].due > now) continue;
        std::function<void()> fn = timers_[i].fn;
        if (timers_[i].period < 0.0) {
            timers_[i].cancelled = true;
        } else {
            // A zero period fires once per frame rather than looping within one.
            timers_[i].due = timers_[i].period > 0.0 ? timers_[i].due + timers_[i].period : now;
        }
        if (fn) fn();
        if (isDestroyed()) return;
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace engine
