/*
 * Tests the play clock: how a number of seconds becomes text, and how frames add up to that number
 * between StartTimer and StopTimer. Frames have a fixed length, so the expected times can be
 * counted by hand.
 */
#include "game/progression/TimeManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::Runtime;

constexpr double FRAME = 0.02;

TEST(PlayClockText, ShowsHoursMinutesAndSecondsOfTheSpanWithoutDays) {
    // Seconds are cut, so 59.99 shows 59, yet 59.9996 is close enough to count as the full minute.
    // Days are dropped: 90061 is 86400 + 3661 and shows 01:01:01.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "00:00:00"},     {59.99, "00:00:59"}, {59.9996, "00:01:00"}, {60.0, "00:01:00"},  {3661.5, "01:01:01"},
        {86399.0, "23:59:59"}, {86400.0, "00:00:00"}, {90061.0, "01:01:01"}, {-3.0, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeManager::Format(c.seconds), c.text) << c.seconds;
}

TEST(PlayClock, CountsGameTimeOnlyWhileRunningAndIsNeverReset) {
    Runtime rt;
    TimeManager& clock = GameObject::Create("Timer").AddComponent<TimeManager>();
    clock.timerText = &GameObject::Create("TimerText").AddComponent<engine::Text>("--");
    rt.Frames(10, FRAME);
    EXPECT_EQ(clock.timer, 0.0) << "stopped until a game starts";
    EXPECT_EQ(clock.timerText->text, "--");

    clock.StartTimer();
    // 49 frames of 0.02 s make 0.98 s; the fiftieth completes the second.
    rt.Frames(49, FRAME);
    EXPECT_EQ(clock.timerText->text, "00:00:00");
    rt.Frames(1, FRAME);
    EXPECT_NEAR(clock.timer, 1.0, 1e-6);
    EXPECT_EQ(clock.timerText->text, "00:00:01");

    clock.StopTimer();
    rt.Frames(50, FRAME);
    EXPECT_NEAR(clock.timer, 1.0, 1e-6);

    clock.StartTimer();
    engine::Time::SetTimeScale(0.5f);
    // 100 frames at half speed add 100 * 0.02 * 0.5 = 1 s to the second already counted.
    rt.Frames(100, FRAME);
    EXPECT_NEAR(clock.timer, 2.0, 1e-6) << "restarting goes on from where it stopped, on game time";
}

}  // namespace
