#pragma once
// Delayed steps written top to bottom as C++20 coroutines:
//
//   Routine Blink() {
//       co_await Wait(0.5f);          // game time
//       co_await WaitRealtime(1.0f);  // real time, ignores the time scale
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Other();             // runs another routine to its end
//   }
//
// A routine belongs to the behaviour that started it and ends with its object's deactivation or
// destruction. It is resumed at most once per frame, after Update.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s) {}
};
struct WaitRealtime {
    double seconds;
    explicit WaitRealtime(double s) : seconds(s) {}
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};

class Routine {
public:
    enum class WaitKind { None, GameTime, RealTime, Frame, Predicate, Child };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::uint64_t frame = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(Wait w);
        std::suspend_always await_transform(WaitRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& sub);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the routine if what it waits for has happened; true while it has more to do.
    bool Step(double time, double realtime, std::uint64_t frame);
    Handle release() { return std::exchange(handle_, {}); }

private:
    static bool Ready(promise_type& p, double time, double realtime, std::uint64_t frame);
    static void Resume(Handle h, std::uint64_t frame);
    Handle handle_;
};

}  // namespace engine
