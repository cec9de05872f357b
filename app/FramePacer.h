#pragma once
// When a window shows each frame. Frames are shown on a steady beat, one every `frame`, rather than
// as soon as their work is done: a cheap frame followed by a dear one would otherwise be shown
// frame + (dear − cheap) apart, a visible stutter although neither missed its beat. A frame whose
// work runs past its beat is shown at once; one that is more than four beats late starts the beat
// afresh instead of hurrying to catch up. With vsync the swap still waits for the display.
#include <algorithm>
#include <chrono>

namespace vextor {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The first frame is shown as soon as it is ready; `start` is its beat.
    FramePacer(Clock::duration frame, Clock::time_point start) : frame_(frame), next_(start) {}

    // The time to show the frame whose work was done at `done`.
    Clock::time_point ShowAt(Clock::time_point done) {
        if (next_ < done - frame_ * 4) next_ = done;
        const Clock::time_point at = std::max(next_, done);
        next_ += frame_;
        return at;
    }

private:
    Clock::duration frame_;
    Clock::time_point next_;
};

}  // namespace vextor
