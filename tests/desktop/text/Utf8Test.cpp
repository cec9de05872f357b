/*
 * Runs byte strings through Utf8::Decode and compares the code points it returns, with well-formed
 * text beside malformed sequences.
 */
#include "desktop/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop {
namespace {

struct DecodeCase {
    const char* label;
    std::string bytes;
    std::vector<char32_t> expected;
};

TEST(Utf8, DecodesValidTextAndReplacesEachBadSequence) {
    constexpr char32_t R = Utf8::REPLACEMENT;
    // A bad sequence costs one replacement per byte, so E5 88 cut short gives two. In E5 41 88 the
    // lead byte fails alone and the A is kept between two replacements.
    const std::vector<DecodeCase> cases = {
        {"ascii", "Ab1", {U'A', U'b', U'1'}},
        {"chinese", "分数", {0x5206, 0x6570}},
        {"four-byte", "\xF0\x9F\x92\xA3", {0x1F4A3}},
        {"lone continuation", "a\x80" "b", {U'a', R, U'b'}},
        {"truncated at end", "\xE5\x88", {R, R}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF" "x", {R, U'x'}},
        {"bad byte inside", "\xE5" "A\x88", {R, U'A', R}},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.label;
}

}  // namespace
}  // namespace desktop
