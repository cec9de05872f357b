/*
 * Covers the sources of time, chance and input that the rest of the engine reads: frame and
 * fixed-step time, seeded random numbers, the calendar clock and queued touches and keys. Tests
 * that depend on the loop create a Runtime and feed it explicit frame lengths, so elapsed time is
 * exact and no test waits for real time to pass. The random and date parsing tests need no loop.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class FixedCounter : public Behaviour {
public:
    int fixed = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Read inside the fixed step, deltaTime must give the step's length and not that of the
        // frame around it.
        seenDelta = Time::deltaTime();
    }
};
}  // namespace

TEST(FrameTime, FixedStepsKeepPaceWithScaledGameTime) {
    Runtime rt;
    auto& c = GameObject::Create("c").AddComponent<FixedCounter>();
    // A frame of zero length starts the component without using up game time, so the count below
    // begins at zero.
    rt.Frame(0.0);  // Start
    rt.Frames(60, 1.0 / 60.0);
    EXPECT_EQ(c.fixed, 50) << "one second of 0.02 s steps";
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    Time::SetTimeScale(0.5f);
    rt.Frames(60, 1.0 / 60.0);
    // One real second at half speed is 0.5 s of game time, which adds 25 steps to the first 50.
    EXPECT_EQ(c.fixed, 75);
    EXPECT_NEAR(Time::time(), 1.5, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
    Time::SetTimeScale(0.0f);
    rt.Frames(60, 1.0 / 60.0);
    EXPECT_EQ(c.fixed, 75) << "a paused game takes no physics steps";
}

TEST(FrameTime, AStalledFrameRunsAtMostAThirdOfASecondOfGameTime) {
    Runtime rt;
    rt.Frame(5.0);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-9);
}

TEST(Chance, IntegerRangeExcludesItsUpperEndAndFloatRangeIncludesIt) {
    Random::InitState(7);
    std::set<int> seen;
    // There are 100 possible values, so with 2000 even draws a gap is very unlikely, and the fixed
    // seed gives the same draws on each run.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(200, 300));
    EXPECT_EQ(*seen.begin(), 200);
    EXPECT_EQ(*seen.rbegin(), 299);
    EXPECT_EQ(seen.size(), 100u);
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Chance, OneSeedReplaysTheSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    EXPECT_EQ(a, draw());
}

TEST(LocalClock, ParsesPrintsAndKnowsTheWeekday) {
    // Days of the week count from 0 for Sunday: 2027-01-03 is a Sunday and 2026-12-22 a Tuesday,
    // hence 0 and 2.
    struct Case {
        const char* text;
        int dayOfWeek;
    } cases[] = {{"2026-12-22T19:23:57", 2}, {"2026-12-25T12:00:00", 5}, {"2024-02-29T00:00:00", 4},
                 {"1970-01-01T00:00:00", 4}, {"2027-01-03T23:59:59", 0}};
    for (const Case& c : cases) {
        auto dt = DateTime::Parse(c.text);
        ASSERT_TRUE(dt) << c.text;
        EXPECT_EQ(dt->ToString(), c.text);
        EXPECT_EQ(dt->DayOfWeek(), c.dayOfWeek) << c.text;
        EXPECT_EQ(DateTime::FromSeconds(dt->ToSeconds()), *dt);
    }
    // In turn: a month that does not exist, a day that February lacks, a missing time part, no
    // date at all and an hour past 23.
    for (const char* bad : {"2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-22", "garbage", "2026-12-22T25:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    // One hour carries through day, month and year together.
    EXPECT_EQ(DateTime::Parse("2026-12-31T23:00:00")->AddSeconds(3600).ToString(), "2027-01-01T00:00:00");
}

TEST(LocalClock, ASetClockRunsOnWithTheLoop) {
    Runtime rt;
    Clock::Set(*DateTime::Parse("2026-12-25T11:59:58"));
    // 150 frames are 2.5 s, which takes the clock to half a second past noon; the text shows whole
    // seconds, so small rounding errors cannot change it.
    rt.Frames(150, 1.0 / 60.0);
    EXPECT_EQ(Clock::Now().ToString(), "2026-12-25T12:00:00");
    Clock::UseSystemTime();
    EXPECT_FALSE(Clock::isSet());
}

TEST(TouchInput, EachFingerGetsOneQueuedEventPerFrame) {
    Runtime rt;
    // Finger 0 has three events waiting and finger 1 has one. The first frame delivers one Began
    // for each, the next two give finger 0 its Moved and Ended, and the fourth has none left.
    Input::QueueTouch({0, {10, 10}, TouchPhase::Began});
    Input::QueueTouch({0, {20, 10}, TouchPhase::Moved});
    Input::QueueTouch({1, {50, 50}, TouchPhase::Began});
    Input::QueueTouch({0, {20, 10}, TouchPhase::Ended});
    Input::QueueKey(KeyCode::S);
    rt.Frame(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    rt.Frame(1.0 / 60.0);
    // Finger 1 has nothing queued for this frame, so it is not counted although it never ended.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::S)) << "a key is down for one frame";
    rt.Frame(1.0 / 60.0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    rt.Frame(1.0 / 60.0);
    EXPECT_EQ(Input::touchCount(), 0);
}
