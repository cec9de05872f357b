// Label texts packed into one coverage atlas: every text once, apart from each other, numbers
// even without a font, and a fresh start when the atlas is full.
#include <gtest/gtest.h>

#include "desktop/gfx/LabelAtlas.h"
#include "desktop/gfx/SegmentFont.h"
#include "desktop/text/FontSet.h"

namespace desktop {
namespace {

// Strict comparisons on both axes: boxes that only share an edge, such as 0 to 0.5 beside 0.5 to
// 1, do not overlap.
bool Overlap(const LabelAtlas::Entry& a, const LabelAtlas::Entry& b) {
    return a.uv0.x < b.uv1.x && b.uv0.x < a.uv1.x && a.uv0.y < b.uv1.y && b.uv0.y < a.uv1.y;
}

TEST(LabelAtlas, EachTextOnceAndApartFromTheOthers) {
    LabelAtlas atlas(FontSet::Default()->font());
    std::vector<LabelAtlas::Entry> entries;
    // Six lookups of five different texts; the last repeats the first.
    for (const char* text : {"2", "64", "1024", "+64", "最高分", "2"}) {
        const LabelAtlas::Entry* e = atlas.Find(text, true);
        ASSERT_NE(e, nullptr) << text;
        EXPECT_GT(e->aspect, 0.0f);
        EXPECT_GT(e->lines, 0.5f);
        // Copied, so the comparisons below do not depend on the pointer staying valid through
        // later lookups.
        entries.push_back(*e);
    }
    EXPECT_EQ(atlas.size(), 5u) << "a repeated text shares its entry";
    EXPECT_EQ(entries[0].uv0, entries[5].uv0);
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t j = i + 1; j < 5; ++j) EXPECT_FALSE(Overlap(entries[i], entries[j])) << i << " and " << j;
    EXPECT_GT(entries[2].aspect, entries[0].aspect) << "longer numbers are wider";
    // An empty text has nothing to draw and gets null instead of an entry.
    EXPECT_EQ(atlas.Find("", true), nullptr);
}

TEST(LabelAtlas, WithoutAFontNumbersStillShowAndOtherTextIsLeftOut) {
    // With no font, numbers have to be drawn some other way, while text outside the number
    // characters gets null for the caller to skip.
    LabelAtlas atlas(nullptr);
    EXPECT_NE(atlas.Find("2048", true), nullptr);
    EXPECT_NE(atlas.Find("+128", false), nullptr);
    EXPECT_EQ(atlas.Find("最高分", true), nullptr);
}

TEST(LabelAtlas, AFullAtlasStartsAfreshAndKeepsServing) {
    LabelAtlas atlas(FontSet::Default()->font());
    // Twenty-digit numbers, a few to a row, fill the 2048² atlas within a hundred and fifty.
    std::string last;
    for (int i = 0; i < 150; ++i) {
        // Ten digits written twice, different for each i, so no lookup can be answered by an
        // earlier entry.
        last = std::to_string(1000000000 + i) + std::to_string(1000000000 + i);
        ASSERT_NE(atlas.Find(last, true), nullptr) << i;
    }
    // 150 different texts went in, so a smaller count shows that older entries were dropped.
    EXPECT_LT(atlas.size(), 150u) << "the atlas was packed afresh on the way";
    EXPECT_NE(atlas.Find(last, true), nullptr);
}

TEST(SegmentFont, DrawsInkForEveryNumberCharacterAndWiderForLongerText) {
    for (const char* text : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "x", "k", "K", "M", "%", "/"}) {
        SCOPED_TRACE(text);
        TextBitmap b = SegmentFont::Rasterize(text, 64, true);
        ASSERT_EQ(b.height, 64);
        int ink = 0;
        // Counts only pixels more than half covered, so a faint smear does not pass for a drawn
        // character.
        for (auto a : b.alpha) ink += a > 128;
        EXPECT_GT(ink, 60);
    }
    // Seven characters against two is a ratio of 3.5 if widths were equal, so the factor of 3
    // leaves some room for spacing.
    EXPECT_GT(SegmentFont::Rasterize("1048576", 64, true).width, SegmentFont::Rasterize("16", 64, true).width * 3);
    EXPECT_FALSE(SegmentFont::Covers("分"));
}

}  // namespace
}  // namespace desktop
