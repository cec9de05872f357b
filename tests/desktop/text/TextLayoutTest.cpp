#include "desktop/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop {
namespace {

// Every character 10 wide; lines 20 high with the baseline 15 below the top.
const TextLayout::AdvanceFn TEN = [](char32_t) { return 10.0f; };
const LineMetrics METRICS{15.0f, 5.0f, 20.0f};

TEST(TextLayout, AlignsTheLineInsideTheBox) {
    struct Case {
        engine::TextAnchor anchor;
        float x, baseline;
    };
    // "abc" is 30 wide and one line of 20 in a 100x60 box.
    const Case cases[] = {
        {engine::TextAnchor::UpperLeft, 0.0f, 45.0f},    {engine::TextAnchor::UpperCenter, 35.0f, 45.0f},
        {engine::TextAnchor::UpperRight, 70.0f, 45.0f},  {engine::TextAnchor::MiddleLeft, 0.0f, 25.0f},
        {engine::TextAnchor::MiddleCenter, 35.0f, 25.0f}, {engine::TextAnchor::LowerRight, 70.0f, 5.0f},
    };
    for (const Case& c : cases) {
        const LaidOutText t = TextLayout::Lay("abc", TEN, METRICS, 100.0f, 60.0f, c.anchor, true);
        ASSERT_EQ(t.glyphs.size(), 3u);
        EXPECT_FLOAT_EQ(t.glyphs[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(t.glyphs[0].y, c.baseline) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(t.glyphs[2].x, c.x + 20.0f);
    }
}

TEST(TextLayout, WrapsLatinAtSpacesAndChineseAnywhere) {
    const LaidOutText latin = TextLayout::Lay("ab cd ef", TEN, METRICS, 55.0f, 100.0f, engine::TextAnchor::UpperLeft, true);
    EXPECT_EQ(latin.lines, 2);  // "ab cd" fits in 50, "ef" goes down
    EXPECT_FLOAT_EQ(latin.width, 50.0f);
    ASSERT_EQ(latin.glyphs.size(), 6u);  // spaces place nothing
    EXPECT_FLOAT_EQ(latin.glyphs[4].x, 0.0f);
    EXPECT_FLOAT_EQ(latin.glyphs[4].y, latin.glyphs[0].y - 20.0f);

    const LaidOutText chinese = TextLayout::Lay("一二三四五六七", TEN, METRICS, 30.0f, 100.0f, engine::TextAnchor::UpperLeft, true);
    EXPECT_EQ(chinese.lines, 3);
    EXPECT_FLOAT_EQ(chinese.glyphs[3].x, 0.0f);

    // A word longer than the box breaks where it must instead of running on.
    const LaidOutText longWord = TextLayout::Lay("abcdefgh", TEN, METRICS, 30.0f, 100.0f, engine::TextAnchor::UpperLeft, true);
    EXPECT_EQ(longWord.lines, 3);

    const LaidOutText noWrap = TextLayout::Lay("ab cd ef", TEN, METRICS, 30.0f, 100.0f, engine::TextAnchor::UpperLeft, false);
    EXPECT_EQ(noWrap.lines, 1);
}

TEST(TextLayout, NewlinesStartLinesAndCentreEachOnItsOwn) {
    const LaidOutText t = TextLayout::Lay("abcd\nab", TEN, METRICS, 100.0f, 100.0f, engine::TextAnchor::MiddleCenter, true);
    EXPECT_EQ(t.lines, 2);
    EXPECT_FLOAT_EQ(t.height, 40.0f);
    ASSERT_EQ(t.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(t.glyphs[0].x, 30.0f);
    EXPECT_FLOAT_EQ(t.glyphs[4].x, 40.0f);
    EXPECT_FLOAT_EQ(t.glyphs[0].y, 55.0f);  // block of 40 centred in 100: top at 70
    EXPECT_TRUE(TextLayout::Lay("", TEN, METRICS, 10.0f, 10.0f, engine::TextAnchor::MiddleCenter, true).glyphs.empty());
}

}  // namespace
}  // namespace desktop

namespace desktop {
namespace {

// The lines of a laid-out text, each as the characters placed on it (spaces place nothing).
std::vector<std::u32string> Lines(const LaidOutText& t) {
    std::vector<std::u32string> lines;
    float y = 0.0f;
    for (const PlacedGlyph& g : t.glyphs) {
        if (lines.empty() || g.y != y) {
            lines.emplace_back();
            y = g.y;
        }
        lines.back() += g.c;
    }
    return lines;
}

// Closing punctuation never starts a line and opening punctuation never ends one: the character
// beside it goes down with it. Every character is 10 wide; the box holds three.
TEST(TextLayout, KeepsCjkPunctuationWithItsText) {
    const struct {
        const char* text;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"一二三，四", {U"一二", U"三，四"}},
        {"一二三。", {U"一二", U"三。"}},              // no lone full stop
        {"一二三四五六。", {U"一二三", U"四五", U"六。"}},
        {"一二三）。四", {U"一二", U"三）。", U"四"}},   // two closers in a row stay together
        {"一二（三四）", {U"一二", U"（三", U"四）"}},    // an opener goes down with what it opens
        {"一二三、四五六", {U"一二", U"三、四", U"五六"}},
        {"一二三：四", {U"一二", U"三：四"}},
        {"一二三！？", {U"一二", U"三！？"}},
        {"ab cd ef", {U"ab", U"cd", U"ef"}},            // Latin text still breaks at its spaces
        {"，，，，", {U"，，，", U"，"}},                 // nothing but closers: broken where it must
    };
    for (const auto& c : cases) {
        const LaidOutText t = TextLayout::Lay(c.text, TEN, METRICS, 30.0f, 200.0f, engine::TextAnchor::UpperLeft, true);
        EXPECT_EQ(Lines(t), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace desktop
