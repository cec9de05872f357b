#pragma once
// The game loop without a window: every frame is exactly 1/fps seconds long, whatever the wall
// clock says, so one seed and one input script replay one game exactly.
#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {
class Runtime;
}

namespace vextor {

class HeadlessLoop {
public:
    HeadlessLoop(engine::Runtime& runtime, int fps);

    engine::Runtime& runtime() const { return runtime_; }
    int fps() const { return fps_; }
    double frameSeconds() const { return 1.0 / fps_; }

    // Runs `count` frames; stops early when the game asks to quit or a stop is asked for.
    void Frames(std::int64_t count);
    // Runs as many whole frames as fit into `seconds` plus what earlier calls left over, so that
    // many short advances add up to the same frames as one long one.
    void Advance(double seconds);
    // Frames paced to the wall clock until `stop` is set or the game asks to quit (headless play
    // without the driver).
    void RunPaced(const std::atomic<bool>& stop);

    // A flag that ends Frames, Advance and the driver between two frames once set (the stop
    // signals set it); the caller keeps it alive as long as the loop.
    void StopWhen(const std::atomic<bool>& flag) { stop_ = &flag; }
    bool stopRequested() const { return stop_ != nullptr && stop_->load(); }

    // Runs after every frame (the window draws and presents it here when the driver runs in one).
    std::function<void()> afterFrame;

private:
    engine::Runtime& runtime_;
    int fps_;
    double owed_ = 0.0;  // seconds asked for by Advance and not yet run
    const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace vextor
