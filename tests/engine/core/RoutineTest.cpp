/*
 * Checks when coroutines and named timers run, and what ends them. Each test attaches an empty
 * behaviour to own them, then plays a counted number of 1/60 s frames and looks at counters or
 * timestamps that the routines write through references. Those variables belong to the test and
 * have to live as long as a routine may still write to them.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr double FRAME = 1.0 / 60.0;

class Host : public Behaviour {};

// Writes the real time at which its wait ended. Callers preset `at` to -1, so a negative value
// means that the routine is still waiting.
Routine Mark(double& at, double seconds, bool realtime) {
    if (realtime) {
        co_await WaitRealtime(seconds);
    } else {
        co_await Wait(seconds);
    }
    at = Time::realtimeSinceStartup();
}

// Counts before it waits, so the counter is one for the start plus one for each resume. It has no
// end of its own and stops only when its host ends it.
Routine Steps(int& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}
}  // namespace

TEST(Routines, GameWaitFollowsTimeScaleAndRealWaitDoesNot) {
    Runtime rt;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    Time::SetTimeScale(0.5f);
    double game = -1, real = -1;
    host.StartCoroutine(Mark(game, 1.0, false));
    host.StartCoroutine(Mark(real, 1.0, true));
    // Ends as soon as the game wait is over; the cap of 200 frames, about 3.3 s, keeps a wait that
    // never resumes from hanging the test.
    for (int i = 0; i < 200 && game < 0; ++i) rt.Frame(FRAME);
    EXPECT_NEAR(real, 1.0, FRAME + 1e-9);
    // At half speed one second of game time takes two real seconds; a wait can end only on a
    // frame, hence the slack of one frame.
    EXPECT_NEAR(game, 2.0, FRAME + 1e-9);
}

TEST(Routines, WaitDoesNotResumeEarly) {
    Runtime rt;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    double at = -1;
    host.StartCoroutine(Mark(at, 0.5, false));
    rt.Frames(29, FRAME);
    EXPECT_LT(at, 0.0) << "0.48 s is not 0.5 s";
    // Frame 30 brings the time to 0.5 s, and the routine must resume on it even though the sum of
    // thirty 1/60 s steps carries rounding error.
    rt.Frames(1, FRAME);
    EXPECT_NEAR(at, 0.5, 1e-9);
}

TEST(Routines, RunToTheFirstWaitAtOnceAndResumeOncePerFrame) {
    Runtime rt;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    int counter = 0;
    host.StartCoroutine(Steps(counter));
    EXPECT_EQ(counter, 1);
    rt.Frames(5, FRAME);
    EXPECT_EQ(counter, 6);
}

TEST(Routines, EndWhenTheirObjectIsDeactivatedOrDestroyed) {
    Runtime rt;
    GameObject& o = GameObject::Create("host");
    Host& host = o.AddComponent<Host>();
    int counter = 0;
    host.StartCoroutine(Steps(counter));
    rt.Frames(2, FRAME);
    o.SetActive(false);
    rt.Frames(3, FRAME);
    o.SetActive(true);
    rt.Frames(3, FRAME);
    EXPECT_EQ(counter, 3) << "a deactivated object's routine does not come back";
    EXPECT_EQ(host.runningRoutines(), 0u);

    // The counter stands at 3; the start makes it 4 and the one resume in the frame of the destroy
    // makes it 5.
    host.StartCoroutine(Steps(counter));
    Destroy(&o);
    rt.Frames(3, FRAME);
    EXPECT_EQ(counter, 5) << "it runs through the frame of the Destroy call, then ends with the object";
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    Runtime rt;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    std::vector<int> order;
    // A lambda coroutine reaches its captures through the lambda object, so both lambdas are kept
    // in named locals that outlive the run.
    auto child = [&]() -> Routine {
        order.push_back(1);
        co_await Wait(0.1);
        order.push_back(2);
    };
    auto parent = [&]() -> Routine {
        order.push_back(0);
        // The child starts at once and runs to its own wait, which is why 1 is already logged when
        // StartCoroutine returns.
        co_await child();
        order.push_back(3);
    };
    host.StartCoroutine(parent());
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    rt.Frames(10, FRAME);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Routines, StoppedFromInsideItselfEndsCleanly) {
    Runtime rt;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    int after = 0;
    RoutineId id = 0;
    auto self = [&]() -> Routine {
        // Puts the stop after StartCoroutine has returned and `id` has been assigned; without this
        // wait the routine would ask to stop id 0.
        co_await NextFrame();
        // The routine is executing at this point, so its frame cannot be freed under it; it must
        // still end without being resumed after the next wait.
        host.StopCoroutine(id);
        co_await NextFrame();
        ++after;
    };
    id = host.StartCoroutine(self());
    rt.Frames(4, FRAME);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(host.runningRoutines(), 0u);
}

TEST(Invoke, InvokeOnceAfterDelayAndRepeatingUntilCancelled) {
    Runtime rt;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    int once = 0, ticks = 0;
    host.Invoke("Once", [&] { ++once; }, 0.5f);
    host.InvokeRepeating("Tick", [&] { ++ticks; }, 1.0f, 1.0f);
    rt.Frames(29, FRAME);
    EXPECT_EQ(once, 0);
    rt.Frames(1, FRAME);
    EXPECT_EQ(once, 1);
    // 30 + 180 frames make 3.5 s, so the ticks due at 1, 2 and 3 s have come, and the half second
    // of margin keeps rounding out of the count.
    rt.Frames(60 * 3, FRAME);  // t = 3.5
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(host.IsInvoking("Tick"));
    host.CancelInvoke("Tick");
    EXPECT_FALSE(host.IsInvoking("Tick"));
    rt.Frames(60 * 3, FRAME);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(once, 1);
}

TEST(Invoke, CancelByNameLeavesOtherTimers) {
    Runtime rt;
    Host& host = GameObject::Create("host").AddComponent<Host>();
    int a = 0, b = 0;
    host.InvokeRepeating("A", [&] { ++a; }, 0.0f, 0.5f);
    host.InvokeRepeating("B", [&] { ++b; }, 0.0f, 0.5f);
    rt.Frames(1, FRAME);
    host.CancelInvoke("A");
    // 61 frames in all, about 1.017 s: B has fired at the start, at 0.5 s and at 1.0 s, while A
    // keeps the one call it had before the cancel.
    rt.Frames(60, FRAME);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}
