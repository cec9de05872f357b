#include "game/presentation/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A second-order section of the usual cookbook high-pass.
struct HighPass {
    float b0, b1, b2, a1, a2;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    HighPass(float hz, float q, float rate) {
        const float w = 2.0f * std::numbers::pi_v<float> * hz / rate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float c = std::cos(w);
        const float a0 = 1.0f + alpha;
        b0 = (1.0f + c) / 2.0f / a0;
        b1 = -(1.0f + c) / a0;
        b2 = b0;
        a1 = -2.0f * c / a0;
        a2 = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

std::vector<float> Samples(const engine::AudioClip& clip) {
    std::vector<float> out;
    for (std::int16_t s : clip.samples) out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

// What lies above 400 Hz: a fourth-order Butterworth high-pass (two sections).
std::vector<float> Above400(const std::vector<float>& in, float rate) {
    HighPass a(400.0f, 0.5412f, rate), b(400.0f, 1.3066f, rate);
    std::vector<float> out;
    for (float x : in) out.push_back(b(a(x)));
    return out;
}

float Db(double rms) { return 20.0f * static_cast<float>(std::log10(std::max(rms, 1e-9))); }

// The loudest stretch of `window` seconds, as RMS in dB below full scale.
float LoudestWindowDb(const std::vector<float>& s, float rate, float window) {
    const std::size_t n = static_cast<std::size_t>(window * rate);
    double best = 0.0;
    for (std::size_t start = 0; start + n <= s.size(); start += n / 4) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + n; ++i) sum += static_cast<double>(s[i]) * s[i];
        best = std::max(best, sum / static_cast<double>(n));
    }
    return Db(std::sqrt(best));
}

float WholeDb(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return Db(std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace

// On a phone's speaker little below 400 Hz is heard. The knocks of play must still stand out of
// the music there, while the body below keeps them knocks rather than clicks.
TEST(SoundLibraryBands, KnocksReachAPhoneSpeakerOverTheMusicAndKeepTheirBody) {
    SoundLibrary& library = SoundLibrary::Instance();
    constexpr float RATE = 44100.0f;
    float musicAbove = -200.0f;  // the loudest theme's level in the band, over its whole loop
    for (std::size_t i = 0; i < SoundLibrary::ThemeNames().size(); ++i)
        musicAbove = std::max(musicAbove, WholeDb(Above400(Samples(*library.Theme(i)), RATE)));
    ASSERT_GT(musicAbove, -40.0f);

    for (const char* name : {SoundLibrary::CUBE_COLLIDE, SoundLibrary::CRASH_WOOD, SoundLibrary::EXPLOTION_WOOD}) {
        SCOPED_TRACE(name);
        const std::vector<float> all = Samples(*library.Get(name));
        const std::vector<float> high = Above400(all, RATE);
        std::vector<float> body(all.size());
        for (std::size_t i = 0; i < all.size(); ++i) body[i] = all[i] - high[i];
        const float above = LoudestWindowDb(high, RATE, 0.03f);
        const float below = LoudestWindowDb(body, RATE, 0.03f);
        EXPECT_GE(above, musicAbove);
        EXPECT_GE(below, -15.0f) << "the body is still there";
        EXPECT_GE(below, above + 3.0f) << "and still the larger part";
    }
}

// Made on the worker or on the calling thread, a clip is the same to the last sample.
TEST(SoundLibraryWorker, MakesTheSameClipsAsTheCallingThread) {
    SoundLibrary here;
    SoundLibrary worker;
    worker.StartWorker();
    for (const char* name : {SoundLibrary::CUBE_COLLIDE, SoundLibrary::COIN_PICKUP, SoundLibrary::THEME_2}) {
        SCOPED_TRACE(name);
        const engine::AudioClipPtr a = here.Get(name), b = worker.Get(name);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->samples, b->samples);
    }
    EXPECT_EQ(worker.Get("noSuchClip"), nullptr);
}

// Without threads the clips are made one per call, effects first; a theme asked for without
// waiting is null until its turn, and what was made is what Get then answers.
TEST(SoundLibraryWithoutThreads, MakesOneClipPerCallEffectsFirstThenStops) {
    SoundLibrary library;
    library.SetThemesWithoutWaiting(true);
    const std::size_t effects = SoundLibrary::EffectNames().size();
    for (std::size_t i = 0; i < effects; ++i) {
        ASSERT_TRUE(library.MakeNext());
        EXPECT_EQ(library.TryTheme(0), nullptr) << "no theme before every effect is made (call " << i << ")";
    }
    const engine::AudioClipPtr firstEffect = library.Get(SoundLibrary::EffectNames().front());
    for (std::size_t i = 0; i < SoundLibrary::ThemeNames().size(); ++i) {
        ASSERT_TRUE(library.MakeNext());
        EXPECT_NE(library.TryTheme(i), nullptr);
    }
    EXPECT_FALSE(library.MakeNext());
    EXPECT_EQ(library.Get(SoundLibrary::EffectNames().front()), firstEffect) << "made once, never again";
    SoundLibrary onDemand;
    EXPECT_EQ(library.Get(SoundLibrary::THEME_3)->samples, onDemand.Get(SoundLibrary::THEME_3)->samples);
}
