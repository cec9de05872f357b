#include "app/HeadlessLoop.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Runtime.h"

namespace vextor {

HeadlessLoop::HeadlessLoop(engine::Runtime& runtime, int fps) : runtime_(runtime), fps_(fps > 0 ? fps : 60) {}

void HeadlessLoop::Frames(std::int64_t count) {
    const double dt = frameSeconds();
    for (std::int64_t i = 0; i < count && !runtime_.quitRequested() && !stopRequested(); ++i) {
        runtime_.Frame(dt);
        if (afterFrame) afterFrame();
    }
}

void HeadlessLoop::Advance(double seconds) {
    if (!(seconds > 0.0)) return;
    const double dt = frameSeconds();
    owed_ += seconds;
    // The epsilon keeps 0.1 s at 60 fps from coming out as 5 frames through rounding.
    const auto frames = static_cast<std::int64_t>(std::floor(owed_ / dt + 1e-6));
    owed_ = std::max(0.0, owed_ - static_cast<double>(frames) * dt);
    Frames(frames);
    if (runtime_.quitRequested() || stopRequested()) owed_ = 0.0;
}

void HeadlessLoop::RunPaced(const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds()));
    auto next = Clock::now();
    while (!stop.load() && !runtime_.quitRequested()) {
        runtime_.Frame(frameSeconds());
        next += frame;
        const auto now = Clock::now();
        // After a stall, carry on from now instead of racing to catch up.
        if (next < now - frame * 4) next = now;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace vextor
