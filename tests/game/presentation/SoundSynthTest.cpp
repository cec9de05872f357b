/*
 * Feeds SoundSynth awkward input and inspects the raw samples it leaves behind. One test mixes a
 * tone with noise whose filter corners are unusable and looks for NaN and infinity, the other lets
 * sounds die away over three seconds and looks for subnormals. Both also check the peak, since a
 * buffer of pure silence would pass the counts.
 */
#include "game/presentation/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Takes one of the FP_ constants of std::fpclassify, which sorts each sample into exactly one
// class. Zeros and subnormals are therefore counted apart.
std::size_t CountIf(const std::vector<float>& samples, int kind) {
    std::size_t n = 0;
    for (float s : samples) n += std::fpclassify(s) == kind ? 1 : 0;
    return n;
}

float Peak(const std::vector<float>& samples) {
    float p = 0.0f;
    // A NaN sample is skipped here, because std::max keeps its first argument when the comparison
    // is false. The peak alone would hide NaNs, so they are counted separately.
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace

// Corner frequencies of zero or worse used to turn the whole burst, and with it everything mixed
// into the same span, into NaN.
TEST(SoundSynthNoise, UnusableCornersGiveNoiseNotNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float lowCut, highCut, highCutEnd;
    } cases[] = {
        {"high cut 0", 200.0f, 0.0f, 0.0f},
        {"sweep from 0", 200.0f, 0.0f, 3000.0f},
        {"sweep to a negative corner", 200.0f, 3000.0f, -10.0f},
        {"negative high cut", 200.0f, -50.0f, 0.0f},
        {"NaN corners", nan, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundSynth s(0.2f, 3);
        // The tone goes in first and the noise is added over the same span, so a NaN from the
        // noise would spoil the tone too.
        s.Add(Tone{0.0f, 0.2f, 440.0f, 0, Wave::Sine, 0.5f, 0.001f, 0.0f, 0.01f});
        s.Add(NoiseBurst{0.0f, 0.2f, c.lowCut, c.highCut, c.highCutEnd, 0.5f, 0.001f, 0.0f, 0.01f});
        EXPECT_EQ(CountIf(s.samples(), FP_NAN) + CountIf(s.samples(), FP_INFINITE), 0u);
        EXPECT_GT(Peak(s.samples()), 0.3f) << "the tone mixed into the same span still sounds";
    }
}

// Long quiet tails: a filter's state, an echo's feedback and an envelope's decay fall towards zero
// forever, and below the smallest normal float they become slow subnormals unless cut to zero.
TEST(SoundSynthTails, DecayingTailsEndInZerosNotSubnormals) {
    struct Case {
        const char* what;
        void (*make)(SoundSynth&);
    } cases[] = {
        {"low-pass after a click",
         [](SoundSynth& s) {
             s.Add(Tone{0.0f, 0.01f, 300.0f, 0, Wave::Sine, 0.8f, 0.001f, 0.0f, 0.001f});
             s.LowPass(80.0f);
         }},
        {"looped low-pass after a click",
         [](SoundSynth& s) {
             s.Add(Tone{0.0f, 0.01f, 300.0f, 0, Wave::Sine, 0.8f, 0.001f, 0.0f, 0.001f});
             s.LowPass(80.0f, true);
         }},
        {"echo with feedback",
         [](SoundSynth& s) {
             s.Add(Tone{0.0f, 0.02f, 300.0f, 0, Wave::Sine, 0.8f, 0.001f, 0.0f, 0.001f});
             s.Echo(0.01f, 0.5f, 0.5f);
         }},
        {"a long note with a short decay",
         [](SoundSynth& s) { s.Add(Tone{0.0f, 3.0f, 300.0f, 0, Wave::Sine, 0.8f, 0.001f, 0.004f, 0.01f}); }},
        {"noise with a short decay",
         [](SoundSynth& s) { s.Add(NoiseBurst{0.0f, 3.0f, 200.0f, 3000.0f, 0, 0.8f, 0.001f, 0.004f, 0.01f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three seconds is far longer than the clicks of 0.01 or 0.02 fed in below, which leaves
        // the decays ample room to reach zero.
        SoundSynth s(3.0f, 5);
        c.make(s);
        EXPECT_EQ(CountIf(s.samples(), FP_SUBNORMAL), 0u);
        // Requiring more than half the samples to be exact zeros rules out a tail that merely
        // stays small but normal.
        EXPECT_GT(CountIf(s.samples(), FP_ZERO), s.samples().size() / 2) << "the tail is silence";
        EXPECT_GT(Peak(s.samples()), 0.01f);
    }
}
