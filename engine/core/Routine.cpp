#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Comparisons of accumulated float time allow for the rounding of many small steps.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(Wait w) {
    kind = WaitKind::GameTime;
    until = Time::time() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealtime w) {
    kind = WaitKind::RealTime;
    until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    kind = WaitKind::Predicate;
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& sub) {
    kind = WaitKind::Child;
    child = sub.release();
    // The child runs its first stretch at once, as a routine started directly would.
    if (child) child.resume();
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (!handle_) return;
    // Destroying a suspended parent does not reach the child it is waiting on.
    for (Handle h = handle_; h;) {
        Handle next = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = next;
    }
}

bool Routine::Ready(promise_type& p, double time, double realtime, std::uint64_t frame) {
    switch (p.kind) {
        case WaitKind::None: return true;
        case WaitKind::GameTime: return time + TIME_EPSILON >= p.until;
        case WaitKind::RealTime: return realtime + TIME_EPSILON >= p.until;
        case WaitKind::Frame: return frame > p.frame;
        case WaitKind::Predicate: return !p.predicate || p.predicate();
        case WaitKind::Child: return false;
    }
    return true;
}

void Routine::Resume(Handle h, std::uint64_t frame) {
    (void)frame;
    h.promise().kind = WaitKind::None;
    h.promise().predicate = nullptr;
    h.resume();
}

bool Routine::Step(double time, double realtime, std::uint64_t frame) {
    if (done()) return false;
    promise_type& p = handle_.promise();
    if (p.kind == WaitKind::Child) {
        // Step the innermost waiting child; when it finishes, its parent goes on in the same frame.
        Routine child(p.child);
        p.child = {};
        bool more = child.Step(time, realtime, frame);
        if (more) {
            p.child = child.release();
            return true;
        }
        Resume(handle_, frame);
        return !handle_.done();
    }
    if (!Ready(p, time, realtime, frame)) return true;
    Resume(handle_, frame);
    return !handle_.done();
}

}  // namespace engine
