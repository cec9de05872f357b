// The legal texts as their dialogs lay them out, with the game's font at the sizes of real
// screens: no line starts with closing punctuation.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "desktop/text/FontSet.h"
#include "desktop/text/GlyphAtlas.h"
#include "desktop/text/TextLayout.h"
#include "engine/store/Resources.h"
#include "game/frontend/PrivacyPolicyTool.h"

namespace desktop {
namespace {

TEST(LegalTextLines, NoLineOfTheLegalTextsStartsWithClosingPunctuation) {
    const Font* font = FontSet::Default()->font();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(font);
    const std::u32string closers = U"，。、；：？！）」』】》";
    for (const char* name : {"legal/隐私政策_Kavrett.txt", "legal/用户协议_Kavrett.txt", "legal/隐私政策_Quenmar.txt",
                             "legal/用户协议_Quenmar.txt"}) {
        const std::optional<std::string> text = engine::Resources::LoadText(name);
        ASSERT_TRUE(text.has_value()) << name;
        // The dialog's label at the canvas scales of 480, 720 and 1080 pixel wide screens.
        for (float scale : {480.0f / 720.0f, 1.0f, 1.5f}) {
            SCOPED_TRACE(std::string(name) + " at scale " + std::to_string(scale));
            const int pixelSize = static_cast<int>(std::lround(PrivacyPolicyTool::FONT_SIZE * scale));
            const LaidOutText laid = TextLayout::Lay(
                *text, [&](char32_t c) { return atlas.Advance(c, pixelSize, false); }, atlas.Metrics(pixelSize),
                PrivacyPolicyTool::TEXT_WIDTH * scale, 40000.0f, engine::TextAnchor::UpperLeft, true);
            ASSERT_GT(laid.lines, 20);
            float lineY = 0.0f;
            bool first = true;
            int lines = 0;
            for (const PlacedGlyph& g : laid.glyphs) {
                if (!first && g.y == lineY) continue;
                first = false;
                lineY = g.y;
                ++lines;
                EXPECT_EQ(closers.find(g.c), std::u32string::npos)
                    << "line " << lines << " starts with U+" << std::hex << static_cast<unsigned>(g.c);
            }
        }
    }
}

}  // namespace
}  // namespace desktop
