/*
 * Checks two helpers: the seconds passed since the last splash, and an action run after a delay.
 * The first compares the settable clock with a stored static time, so the fixture resets both
 * around each test. The second needs a runtime that steps frames and a component whose life bounds
 * the wait.
 */
#include "game/host/TimerTool.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::Clock;
using engine::DateTime;

// Fifty frames make one second, the unit behind the frame counts below.
constexpr double FRAME = 0.02;

// An empty component is enough, since it only carries the delayed action.
class Host : public engine::Behaviour {};

class SplashClock : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Set({2026, 12, 22, 20, 0, 0});
        TimerTool::ResetLastDateTime();
    }
    void TearDown() override {
        TimerTool::ResetLastDateTime();
        Clock::UseSystemTime();
    }
};

TEST_F(SplashClock, FirstReadingIsZeroThenWholeSecondsSinceTheLastSplash) {
    EXPECT_EQ(TimerTool::GetSpawn(), 0);
    Clock::Set({2026, 12, 22, 20, 0, 9});
    EXPECT_EQ(TimerTool::GetSpawn(), 9) << "the first reading set the last splash time";
    Clock::Set({2026, 12, 23, 20, 0, 0});
    // Still counted from the first reading: the call at nine seconds did not move the stored time.
    EXPECT_EQ(TimerTool::GetSpawn(), 86400);

    TimerTool::SetLastDateTime();
    Clock::Set({2026, 12, 23, 20, 0, 4});
    EXPECT_EQ(TimerTool::GetSpawn(), 4);
}

TEST_F(SplashClock, ACallerWhoSetsTheTimeFirstCountsFromThere) {
    TimerTool::SetLastDateTime();
    Clock::Set({2026, 12, 22, 20, 1, 0});
    EXPECT_EQ(TimerTool::GetSpawn(), 60);
}

TEST(DelayedAction, WaitsGameTimeOrRealTimeAsAsked) {
    engine::Runtime rt;
    Host& host = engine::GameObject::Create("host").AddComponent<Host>();
    // At half speed, 50 frames are 1.0 s of real time but 0.5 s of game time; the scaled action
    // needs 100.
    engine::Time::SetTimeScale(0.5f);
    int scaled = 0, unscaled = 0;
    TimerTool::TimerHelper([&] { ++scaled; }, 1.0f, host, true);
    TimerTool::TimerHelper([&] { ++unscaled; }, 1.0f, host, false);

    rt.Frames(49, FRAME);
    EXPECT_EQ(unscaled, 0);
    rt.Frames(1, FRAME);
    EXPECT_EQ(unscaled, 1) << "one second of real time";
    EXPECT_EQ(scaled, 0) << "half a second of game time";
    rt.Frames(50, FRAME);
    EXPECT_EQ(scaled, 1);
    rt.Frames(100, FRAME);
    EXPECT_EQ(scaled + unscaled, 2) << "each action runs once";
}

TEST(DelayedAction, EndsWithItsHost) {
    engine::Runtime rt;
    engine::GameObject& object = engine::GameObject::Create("host");
    Host& host = object.AddComponent<Host>();
    bool ran = false;
    TimerTool::TimerHelper([&] { ran = true; }, 0.5f, host, true);
    rt.Frames(5, FRAME);
    engine::Destroy(&object);
    // Ten times the frames run before the destruction, well past the 0.5 s delay, so a surviving
    // action would have run.
    rt.Frames(50, FRAME);
    EXPECT_FALSE(ran);
}

}  // namespace
