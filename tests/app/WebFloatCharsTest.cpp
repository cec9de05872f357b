// The web build's stand-in for the float conversions of <charconv> (web/compat/FloatChars.h)
// writes and reads exactly what this machine's standard library does: saves, driver answers and
// labels hold these texts, so the page must produce them letter for letter.
#include "web/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

template <class T>
std::string Standard(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Unlike the reference helper, this one also checks the error code, so a refused conversion is
// reported as such and not just as a text mismatch.
template <class T>
std::string Compat(T v) {
    char buf[64];
    auto r = vextor_compat::ShortestToChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

// `Bits` must be as wide as `T`, since the copy takes `sizeof v` bytes from it. The fixed seed
// repeats the same values on every run, and narrowing to 32 bits keeps the low half of each draw.
template <class Bits, class T>
void CompareRandomBitPatterns(int count) {
    std::mt19937_64 random(20270101);
    int compared = 0;
    while (compared < count) {
        const Bits bits = static_cast<Bits>(random());
        T v;
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaNs are skipped without being counted, so exactly `count` finite values
        // get compared.
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(Compat(v), Standard(v)) << "bits " << bits;
        ++compared;
    }
}

TEST(WebFloatChars, WritesTheStandardsShortestTextForEveryKindOfValue) {
    const float floats[] = {0.0f, -0.0f, 1.0f, 7.0f, 0.1f, 0.5f, 45.0f, -9.0f, 1e-3f, 123456.0f, 1234567.0f,
                            1e7f, 1e10f, 3.4028235e38f, 1e-45f, 1.17549435e-38f, 0.02f, 2048.0f, 1e21f, 100.0f};
    for (float f : floats) EXPECT_EQ(Compat(f), Standard(f)) << f;
    const double doubles[] = {0.0, 1.0, 0.1, 1.0 / 3.0, 1e300, 5e-324, 100.0, 1e16, 123456789012345678.0};
    for (double d : doubles) EXPECT_EQ(Compat(d), Standard(d)) << d;
    CompareRandomBitPatterns<std::uint32_t, float>(200000);
    // Steps of 0.01 from -200 to 200; i = 150 compares the text of 1.5.
    CompareRandomBitPatterns<std::uint64_t, double>(50000);
    // Small and round values are most of what the game writes.
    for (int i = -20000; i <= 20000; ++i) ASSERT_EQ(Compat(i / 100.0f), Standard(i / 100.0f)) << i;
}

// "1234.5" needs six characters and the range offers three. The fourth byte lies outside the range
// and must keep its 'x'.
TEST(WebFloatChars, RefusesABufferTooShortAndWritesNothingPastIt) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    auto r = vextor_compat::ShortestToChars(buf, buf + 3, 1234.5f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + 3);
    EXPECT_EQ(buf[3], 'x');
}

// Parsing may stop early, so the end position is compared as well as the error code: "1.5abc"
// stops after 3 characters, and "0x10" reads the 0 and stops at the x.
TEST(WebFloatChars, ReadsWhatTheStandardReads) {
    const char* inputs[] = {"1.5",  "-0",    "7",     "0.1",  "3.4028235e38", "1e-45", "1.5abc", "  1",  "+1",
                            "0x10", "-0x1p3", "abc", "",     "-",    ".5",           "5.",    "1e",     "1e+",  "nan",
                            "-inf", "1e400", "1e39", "1e-50", "-1e-40", "0e5", "12e-2", "9999999999999999999999"};
    for (const char* text : inputs) {
        SCOPED_TRACE(text);
        const char* end = text + std::strlen(text);
        float standard = -1.0f, compat = -1.0f;
        auto s = std::from_chars(text, end, standard);
        auto c = vextor_compat::FromChars(text, end, compat);
        EXPECT_EQ(c.ec, s.ec);
        EXPECT_EQ(c.ptr - text, s.ptr - text);
        if (s.ec == std::errc{}) {
            // NaN compares unequal even to itself, so it is tested by kind. Other values are
            // compared by bytes, which tells -0 from 0 where == would not.
            if (std::isnan(standard)) EXPECT_TRUE(std::isnan(compat));
            else EXPECT_EQ(std::memcmp(&compat, &standard, sizeof compat), 0) << compat << " vs " << standard;
        }
        // The same text can end differently in double: 1e39 overflows a float but fits here.
        double sd = -1.0, cd = -1.0;
        auto s2 = std::from_chars(text, end, sd);
        auto c2 = vextor_compat::FromChars(text, end, cd);
        EXPECT_EQ(c2.ec, s2.ec);
        EXPECT_EQ(c2.ptr - text, s2.ptr - text);
    }
}

}  // namespace
