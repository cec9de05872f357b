/*
 * Checks text drawing from the choice of font files to the glyphs packed in an atlas, using real
 * fonts on the machine. A font set supplies the face; single glyphs, whole labels and the atlas
 * are then all drawn from that face. Missing fonts, missing characters and oversized glyphs must
 * end in empty results, with a log message where no usable face is found. Sizes and ink are mostly
 * compared with one another or with loose limits, so the tests do not depend on one face's exact
 * shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "desktop/text/Font.h"
#include "desktop/text/FontLocator.h"
#include "desktop/text/FontSet.h"
#include "desktop/text/GlyphAtlas.h"
#include "desktop/text/TextRasterizer.h"
#include "desktop/text/Utf8.h"
#include "engine/core/Log.h"

namespace desktop {
namespace {

// Counts texels covered by more than about half, so faint smoothed edges do not pass for ink. An
// empty bitmap gives 0.
int Ink(const std::vector<std::uint8_t>& alpha) {
    return static_cast<int>(std::count_if(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a > 128; }));
}

TEST(FontSet, DefaultCoversTheGamesChineseLabels) {
    auto fonts = FontSet::Default();
    ASSERT_NE(fonts->font(), nullptr);
    ASSERT_TRUE(fonts->cjk()) << "fonts-wqy-microhei is installed by the setup script";
    for (char32_t c : Utf8::Decode("最高分数确定金币炸弹爱心龙卷风")) {
        EXPECT_TRUE(fonts->font()->HasGlyph(c)) << static_cast<unsigned>(c);
        // A face can list a character and still draw it blank, so the rendered bitmap is checked
        // as well.
        EXPECT_GT(Ink(fonts->font()->Render(c, 32, false).alpha), 20) << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(fonts->font()->HasGlyph(U'A'));
}

TEST(FontSet, WithoutACjkFaceFallsBackToLatinAndSaysSo) {
    // The log is shared by the whole process; clearing it keeps a message from an earlier test
    // from satisfying the check below.
    engine::Log::Clear();
    auto fonts = FontSet::FromFiles(std::nullopt, FontLocator::FindLatin());
    EXPECT_FALSE(fonts->cjk());
    EXPECT_TRUE(engine::Log::Contains("no CJK font found"));
    ASSERT_NE(fonts->font(), nullptr);
    EXPECT_GT(Ink(TextRasterizer::Rasterize(fonts->font(), "Score 128", 32).alpha), 50);
}

TEST(FontSet, UnreadableFontFilesLeaveLabelsEmptyNotCrashing) {
    engine::Log::Clear();
    // One path cannot be opened and the other file is not a font, so neither candidate yields a
    // face and the set's font is null.
    auto fonts = FontSet::FromFiles(FontFile{"/nonexistent/font.ttc", 0}, FontFile{"/etc/hostname", 0});
    EXPECT_EQ(fonts->font(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("cannot open /nonexistent/font.ttc"));
    EXPECT_TRUE(engine::Log::Contains("no usable font"));
    // The rasterizer and the atlas both have to accept that null font: one returns an empty
    // bitmap, the other a glyph marked as not present.
    EXPECT_TRUE(TextRasterizer::Rasterize(fonts->font(), "分数", 32).alpha.empty());
    GlyphAtlas atlas(fonts->font(), 64);
    EXPECT_FALSE(atlas.Get(U'A', 32, false).present);
}

TEST(FontLocator, RejectsAFaceThatLacksTheRequiredCharacters) {
    // No face has a private-use code point; fontconfig's last-resort answer must not pass.
    EXPECT_FALSE(FontLocator::Find("sans-serif", "\xEE\x80\x80").has_value());
}

TEST(Font, MissingCharacterDrawsNothingRatherThanABox) {
    const Font* font = FontSet::Default()->font();
    ASSERT_NE(font, nullptr);
    const GlyphBitmap g = font->Render(0xE000, 32, false);
    EXPECT_TRUE(g.alpha.empty());
    // With no advance either, a missing character leaves no gap in the line.
    EXPECT_EQ(g.advance, 0.0f);
}

TEST(Font, BoldInksMoreAndAdvancesFurther) {
    const Font* font = FontSet::Default()->font();
    ASSERT_NE(font, nullptr);
    const GlyphBitmap regular = font->Render(U'8', 48, false);
    // Same character and size, so the bold flag alone makes the difference. Because it changes the
    // advance too, text has to be measured with the flag it is drawn with.
    const GlyphBitmap bold = font->Render(U'8', 48, true);
    EXPECT_GT(Ink(bold.alpha), Ink(regular.alpha));
    EXPECT_GT(bold.advance, regular.advance);
}

TEST(TextRasterizer, BitmapHoldsTheInkWithMetricsThatPlaceIt) {
    const Font* font = FontSet::Default()->font();
    ASSERT_NE(font, nullptr);
    const TextBitmap two = TextRasterizer::Rasterize(font, "2", 64);
    const TextBitmap big = TextRasterizer::Rasterize(font, "2048", 64);
    ASSERT_GT(two.width, 0);
    // The margin counts once per bitmap, not once per digit, so four digits need not be a full
    // four times as wide as one.
    EXPECT_GT(big.width, two.width * 3);
    EXPECT_EQ(big.height, two.height);  // one line box for every label of a size
    EXPECT_GT(two.baseline, 0.0f);
    EXPECT_LT(two.baseline, static_cast<float>(two.height));
    // The margin stays clear.
    for (int x = 0; x < big.width; ++x) EXPECT_EQ(big.At(x, 0), 0);
    for (int y = 0; y < big.height; ++y) EXPECT_EQ(big.At(big.width - 1, y), 0);
    const TextBitmap twoLines = TextRasterizer::Rasterize(font, "64\n分数", 64);
    // Two lines share one margin, so the height need not double; one and a half times is enough to
    // prove a second line.
    EXPECT_GT(twoLines.height, two.height * 3 / 2);
    EXPECT_TRUE(TextRasterizer::Rasterize(font, "", 64).alpha.empty());
}

TEST(GlyphAtlas, PacksGlyphsApartAndWipesWhenFull) {
    const Font* font = FontSet::Default()->font();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(font, 128);
    // Copied, because the atlas returns a reference to its own cached entry.
    const AtlasGlyph a = atlas.Get(U'分', 40, false);
    const AtlasGlyph b = atlas.Get(U'数', 40, false);
    ASSERT_TRUE(a.present && b.present);
    // Two rectangles are apart when one ends at or before the other's start on either axis;
    // touching edges are allowed.
    const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    EXPECT_TRUE(apart);
    // Equal addresses show that the second request found the stored entry instead of packing the
    // glyph again.
    EXPECT_EQ(&atlas.Get(U'分', 40, false), &atlas.Get(U'分', 40, false));  // cached
    EXPECT_EQ(atlas.glyphCount(), 2u);
    EXPECT_EQ(atlas.generation(), 0u);
    // The glyph's texels hold its coverage.
    const GlyphBitmap direct = font->Render(U'分', 40, false);
    int same = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            same += atlas.pixels()[static_cast<std::size_t>(a.y + y) * atlas.size() + a.x + x] ==
                    direct.alpha[static_cast<std::size_t>(y) * direct.width + x];
    EXPECT_EQ(same, a.width * a.height);

    // A 128 texel side has room for about three glyphs of 40 each way, so these thirteen more
    // cannot all fit beside the first two. Filling up wipes the atlas and raises the generation.
    // Positions handed out earlier are then stale, and a and b are not used past this point.
    for (char32_t c : Utf8::Decode("最高确定金币炸弹爱心龙卷风")) atlas.Get(c, 40, false);
    EXPECT_GT(atlas.generation(), 0u);
    // Fifteen different glyphs were requested in all, so a smaller count shows that the wipe
    // dropped earlier entries.
    EXPECT_LT(atlas.glyphCount(), 15u);
    // A glyph larger than the whole atlas keeps its advance and draws nothing.
    const AtlasGlyph huge = atlas.Get(U'W', 400, false);
    EXPECT_TRUE(huge.present);
    // Zero width with the glyph still present tells the caller to draw nothing but move on by the
    // advance, so the text after it keeps its place.
    EXPECT_EQ(huge.width, 0);
    EXPECT_GT(huge.advance, 100.0f);
}

}  // namespace
}  // namespace desktop
