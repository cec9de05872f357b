// The window loop's beat: when each frame is shown, given when its work was done.
#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace vextor::test {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;
constexpr Clock::duration FRAME = 16ms;

// Runs frames whose work takes `work[i]` after the previous frame was shown (the loop starts its
// next frame right after showing one); returns the times between shown frames from the second on
// (the first is shown as soon as it is ready, so the second's wait depends on the first's work).
std::vector<Clock::duration> Intervals(const std::vector<Clock::duration>& work) {
    const Clock::time_point start{};
    FramePacer pacer(FRAME, start);
    std::vector<Clock::duration> intervals;
    Clock::time_point shown = start;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const Clock::time_point at = pacer.ShowAt(shown + work[i]);
        EXPECT_GE(at, shown + work[i]) << "frame " << i << " is shown before its work is done";
        if (i > 1) intervals.push_back(at - shown);
        shown = at;
    }
    return intervals;
}

TEST(FramePacer, FramesOfUnevenWorkAreShownOnAnEvenBeat) {
    // Cheap and dear frames in turns, all within the beat: shown exactly a beat apart (shown as
    // soon as done, a 1 ms frame after a 12 ms one would come 5 ms early and the next 11 ms late).
    for (Clock::duration dear : {2ms, 12ms, 15ms}) {
        SCOPED_TRACE(dear.count());
        for (Clock::duration interval : Intervals({1ms, dear, 1ms, dear, 1ms, dear, 1ms}))
            EXPECT_EQ(interval, FRAME);
    }
}

TEST(FramePacer, ALateFrameIsShownAtOnceAndTheNextOnesCatchUpWithTheBeat) {
    const auto intervals = Intervals({1ms, 1ms, 30ms, 1ms, 1ms, 1ms});
    const std::vector<Clock::duration> expected{30ms, 2ms, 16ms, 16ms};
    EXPECT_EQ(intervals, expected);
}

TEST(FramePacer, AStallOfMoreThanFourBeatsStartsTheBeatAfresh) {
    // After a 100 ms stall the frames keep their beat from there instead of hurrying through the
    // six beats they missed.
    const auto intervals = Intervals({1ms, 1ms, 100ms, 1ms, 1ms});
    const std::vector<Clock::duration> expected{100ms, 16ms, 16ms};
    EXPECT_EQ(intervals, expected);
}

}  // namespace
}  // namespace vextor::test
