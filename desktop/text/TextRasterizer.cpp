/*
 * Draws a whole string into one coverage image sized to fit it. The text is laid out in a
 * zero-sized box without wrapping, the ink of the placed glyphs is measured, and the glyphs are
 * then copied into an image with row 0 at the top. Layout, measuring and copying share one map of
 * rendered glyphs.
 */
#include "desktop/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "desktop/text/TextLayout.h"

namespace desktop {

TextBitmap TextRasterizer::Rasterize(const Font* font, std::string_view utf8, int pixelSize, bool bold) {
    TextBitmap out;
    if (!font || utf8.empty()) return out;
    std::map<char32_t, GlyphBitmap> glyphs;
    const auto glyph = [&](char32_t c) -> const GlyphBitmap& {
        auto it = glyphs.find(c);
        // Each distinct character is rendered once per call. References into a std::map survive
        // later inserts, so returning one is sound.
        if (it == glyphs.end()) it = glyphs.emplace(c, font->Render(c, pixelSize, bold)).first;
        return it->second;
    };
    const LineMetrics metrics = font->Metrics(pixelSize);
    // A zero-sized box centres the lines on x = 0, so about half the text has negative x until
    // `left` shifts it into the image.
    const LaidOutText laid = TextLayout::Lay(
        utf8, [&](char32_t c) { return glyph(c).advance; }, metrics, 0.0f, 0.0f, engine::TextAnchor::UpperCenter,
        false);
    if (laid.glyphs.empty()) return out;

    // Ink bounds in layout space (y up), from the glyph boxes.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const PlacedGlyph& p : laid.glyphs) {
        const GlyphBitmap& g = glyph(p.c);
        if (g.width == 0 || g.height == 0) continue;
        minX = std::min(minX, p.x + g.bearingX);
        maxX = std::max(maxX, p.x + g.bearingX + g.width);
        maxY = std::max(maxY, p.y + g.bearingY);
        minY = std::min(minY, p.y + g.bearingY - g.height);
    }
    // The bounds are still inverted when no glyph had ink, and the result stays empty.
    if (minX > maxX) return out;
    // The image spans at least the line box, so labels of one size share a baseline.
    maxY = std::max(maxY, laid.glyphs.front().y + metrics.ascender);
    minY = std::min(minY, laid.glyphs.back().y - metrics.descender);
    const int left = static_cast<int>(std::floor(minX)) - MARGIN;
    const int top = static_cast<int>(std::ceil(maxY)) + MARGIN;
    out.width = static_cast<int>(std::ceil(maxX)) + MARGIN - left;
    out.height = top - (static_cast<int>(std::floor(minY)) - MARGIN);
    // If no glyph rises above an ascender of 15, the first line's y is -15 and top is 0 + MARGIN =
    // 1, so the baseline lies 16 below the image's top.
    out.baseline = static_cast<float>(top) - laid.glyphs.front().y;
    out.advance = laid.width;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (const PlacedGlyph& p : laid.glyphs) {
        const GlyphBitmap& g = glyph(p.c);
        const int gx = static_cast<int>(std::lround(p.x)) + g.bearingX - left;
        // Layout y grows upwards and image rows downwards, hence the subtraction from top.
        const int gy = top - (static_cast<int>(std::lround(p.y)) + g.bearingY);
        for (int y = 0; y < g.height; ++y) {
            const int ty = gy + y;
            if (ty < 0 || ty >= out.height) continue;
            for (int x = 0; x < g.width; ++x) {
                const int tx = gx + x;
                if (tx < 0 || tx >= out.width) continue;
                std::uint8_t& dst = out.alpha[static_cast<std::size_t>(ty) * out.width + tx];
                // Boxes of neighbouring glyphs can overlap; the maximum keeps an empty texel of
                // one from erasing the ink of another.
                dst = std::max(dst, g.alpha[static_cast<std::size_t>(y) * g.width + x]);
            }
        }
    }
    return out;
}

}  // namespace desktop
