// Counts drawn as dots: the hits a heavy cube still takes read as so many marks, not as a value.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "desktop/gfx/LabelAtlas.h"
#include "desktop/gfx/TallyMarks.h"
#include "desktop/text/FontSet.h"
#include "engine/render/TextMesh.h"

namespace desktop {
namespace {

// The separate blobs of ink in a bitmap (4-connected texels above half coverage).
int Blobs(const TextBitmap& b) {
    std::vector<int> seen(static_cast<std::size_t>(b.width) * b.height, 0);
    int blobs = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            if (b.At(x, y) < 128 || seen[static_cast<std::size_t>(y) * b.width + x]) continue;
            ++blobs;
            std::vector<std::pair<int, int>> stack{{x, y}};
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                if (cx < 0 || cy < 0 || cx >= b.width || cy >= b.height) continue;
                std::size_t i = static_cast<std::size_t>(cy) * b.width + cx;
                if (seen[i] || b.At(cx, cy) < 128) continue;
                seen[i] = 1;
                stack.insert(stack.end(), {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}});
            }
        }
    return blobs;
}

TEST(TallyMarks, DrawsAsManyDotsAsTheCountInADieOrRowsOfFive) {
    const struct {
        int count, columns, rows;
    } cases[] = {{1, 3, 3}, {2, 3, 3}, {5, 3, 3}, {6, 5, 2}, {10, 5, 2}, {11, 5, 3}, {15, 5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const TextBitmap b = TallyMarks::Rasterize(c.count, 20);
        EXPECT_EQ(b.width, c.columns * 20);
        EXPECT_EQ(b.height, c.rows * 20);
        EXPECT_EQ(Blobs(b), c.count);
    }
    EXPECT_EQ(TallyMarks::Rasterize(0, 20).width, 0);
    EXPECT_EQ(TallyMarks::Rasterize(16, 20).width, 0);
}

TEST(TallyMarks, ReadsOnlyWholeCountsFromOneToFifteen) {
    const struct {
        const char* text;
        int count;  // 0: not a count
    } cases[] = {{"1", 1}, {"5", 5}, {"10", 10}, {"15", 15}, {"0", 0}, {"16", 0}, {"05", 0},
                 {"-1", 0}, {"", 0},  {"x", 0},   {"128", 0}};
    for (const auto& c : cases) EXPECT_EQ(TallyMarks::CountOf(c.text).value_or(0), c.count) << c.text;
}

// A heavy cube's "5" and a numbered cube's "5" are different pictures; a text that is no count
// keeps its letters in the tally style.
TEST(LabelAtlas, ATallyIsAPictureOfItsOwnBesideTheDigits) {
    LabelAtlas atlas(FontSet::Default()->font());
    const LabelAtlas::Entry digits = *atlas.Find("5", true, engine::LabelStyle::Text);
    const LabelAtlas::Entry* dots = atlas.Find("5", true, engine::LabelStyle::Tally);
    ASSERT_NE(dots, nullptr);
    EXPECT_NE(dots->uv0, digits.uv0);
    EXPECT_FLOAT_EQ(dots->aspect, 1.0f) << "a die's face is square";
    EXPECT_FLOAT_EQ(dots->lines, 1.0f);
    EXPECT_EQ(atlas.size(), 2u);
    const LabelAtlas::Entry* word = atlas.Find("最高分", true, engine::LabelStyle::Tally);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->uv0, atlas.Find("最高分", true)->uv0) << "not a count: drawn as written";
}

}  // namespace
}  // namespace desktop
