/*
 * Pins the easing functions and the keyed curve by calling them directly, with no runtime, frames
 * or shared state, so the tests can run in any order. The ease half first checks what the curves
 * in ALL_EASES have in common, then exact values, overshoot and the name lookup. The curve half
 * builds its keys through factories, a list or AddKey and reads the result back through Evaluate
 * and keys().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    for (Ease e : ALL_EASES) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
        // NaN fails every ordered comparison, so a clamp built from < and > alone may let it
        // through; it has to count as progress 0.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
        // Continuous at the ends, so the exact end values are no jump (circ curves are steep there).
        EXPECT_NEAR(Evaluate(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-5f), 1.0f, 0.01f);
        // Only finiteness is asked for between the ends, because the back and elastic curves leave
        // 0..1 there.
        for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(Evaluate(e, t))) << t;
    }
}

// Worked by hand: OutQuad at 0.5 is 1 - 0.5² = 0.75, InOutCubic at 0.25 is 4 · 0.25³ = 0.0625.
// OutBounce at 0.5 is in its second arc: 7.5625 · (0.5 - 1.5/2.75)² + 0.75 = 0.765625.
TEST(Ease, KnownValuesOfTheCommonCurves) {
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershootBounceDoesNot) {
    // minBounce starts at 1 so that samples can pull it down; started at 0 it would hide a curve
    // that never gets near 0.
    float maxOutBack = 0.0f, minInBack = 0.0f, maxOutElastic = 0.0f, minBounce = 1.0f, maxBounce = 0.0f;
    for (float t = 0.01f; t < 1.0f; t += 0.01f) {
        maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, Evaluate(Ease::OutElastic, t));
        minBounce = std::min(minBounce, Evaluate(Ease::OutBounce, t));
        maxBounce = std::max(maxBounce, Evaluate(Ease::OutBounce, t));
    }
    EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);  // the usual 10 % overshoot
    EXPECT_NEAR(minInBack, -0.1f, 0.01f);
    EXPECT_GT(maxOutElastic, 1.0f);
    EXPECT_GE(minBounce, 0.0f);
    EXPECT_LE(maxBounce, 1.0f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease e : ALL_EASES) EXPECT_EQ(EaseFromName(EaseName(e)), e);
    // The round trip would pass with any set of distinct names, so one spelling is fixed here.
    EXPECT_EQ(EaseName(Ease::OutBack), "OutBack");
    EXPECT_EQ(EaseFromName("outback"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
}

TEST(AnimationCurve, LinearAndEaseInOutThroughTwoKeys) {
    // Arguments run time, value, time, value: 20 units over 2 s is 10 per second, hence 10 + 0.5 ·
    // 10 = 15.
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 10.0f, 2.0f, 30.0f);
    EXPECT_NEAR(linear.Evaluate(0.5f), 15.0f, 1e-4f);
    EXPECT_NEAR(linear.Evaluate(1.0f), 20.0f, 1e-4f);

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    // 3 · 0.25² - 2 · 0.25³ = 0.1875 - 0.03125.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);  // smoothstep
    EXPECT_LT(smooth.Evaluate(0.05f), 0.05f) << "starts slowly";
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve c = AnimationCurve::Linear(1.0f, 5.0f, 2.0f, 7.0f);
    EXPECT_EQ(c.Evaluate(-10.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(99.0f), 7.0f);
    EXPECT_EQ(c.Evaluate(std::nanf("")), 5.0f);
    // A curve with no keys has no end value to hold and gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);
}

TEST(AnimationCurve, KeysAreKeptSortedWhateverOrderTheyCameIn) {
    AnimationCurve c({{1.0f, 10.0f}, {0.0f, 0.0f}});
    c.AddKey({0.5f, 100.0f});
    c.AddKey({2.0f, -4.0f});
    // Asserted rather than expected, since the indexing below would run past a shorter list.
    ASSERT_EQ(c.keys().size(), 4u);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_EQ(c.keys()[1].time, 0.5f);
    EXPECT_EQ(c.keys()[3].time, 2.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 100.0f, 1e-4f);
    EXPECT_NEAR(c.Evaluate(2.0f), -4.0f, 1e-4f);
    // Two keys at one time: the curve jumps there rather than dividing by zero.
    AnimationCurve step({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}});
    // Either side of the jump is accepted at the shared time; only a 0/0 result is ruled out.
    EXPECT_TRUE(std::isfinite(step.Evaluate(1.0f)));
    EXPECT_NEAR(step.Evaluate(1.5f), 5.0f, 1e-4f);
}
