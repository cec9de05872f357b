/*
 * Keeps rasterised glyphs in one square coverage image and remembers where each one lies. Get
 * answers from its cache or renders the glyph, finds room on the current shelf, copies the texels
 * in and widens the dirty row range. When no room is left the whole atlas is wiped and filling
 * starts again, which makes every earlier position and reference from Get invalid; the generation
 * number changes so that this can be noticed.
 */
#include "desktop/text/GlyphAtlas.h"

#include <algorithm>

namespace desktop {

GlyphAtlas::GlyphAtlas(const Font* font, int size)
    : font_(font), size_(std::max(size, 16)), pixels_(static_cast<std::size_t>(size_) * size_), dirtyTop_(size_) {}

void GlyphAtlas::Wipe() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = true;
    // The whole height is dirty, because the old glyphs' texels have been zeroed too.
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
    ++generation_;
}

// Shelf packing: glyphs of a label have similar heights, so rows fill well.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + 2 * PADDING, h = height + 2 * PADDING;
    if (w > size_ || h > size_) return false;
    // A shelf is as tall as its tallest glyph, so the next one starts below that.
    if (shelfX_ + w > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > size_) return false;
    // The position returned lies inside the padding, leaving neighbours 2 * PADDING texels apart.
    x = shelfX_ + PADDING;
    y = shelfY_ + PADDING;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

LineMetrics GlyphAtlas::Metrics(int pixelSize) {
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    const LineMetrics m = font_ ? font_->Metrics(pixelSize) : LineMetrics{};
    // Metrics hold no atlas positions, so a wipe leaves them cached.
    return metrics_[pixelSize] = m;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t c, int pixelSize, bool bold) {
    // Clamping before the key is made lets sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);  // as the font clamps it
    const Key key = KeyOf(c, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    if (font_ && font_->HasGlyph(c)) {
        GlyphBitmap bm = font_->Render(c, pixelSize, bold);
        g.present = true;
        g.advance = bm.advance;
        g.bearingX = bm.bearingX;
        g.bearingY = bm.bearingY;
        // A glyph without texels, such as a space, keeps its advance and takes no room.
        if (bm.width > 0 && bm.height > 0) {
            int x = 0, y = 0;
            if (!Place(bm.width, bm.height, x, y)) {
                Wipe();
                if (!Place(bm.width, bm.height, x, y)) {
                    // Larger than the whole atlas: keep the advance, draw nothing.
                    return glyphs_[key] = g;
                }
            }
            for (int row = 0; row < bm.height; ++row) {
                std::copy_n(bm.alpha.begin() + static_cast<std::ptrdiff_t>(row) * bm.width, bm.width,
                            pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * size_ + x);
            }
            g.x = x;
            g.y = y;
            g.width = bm.width;
            g.height = bm.height;
            dirty_ = true;
            dirtyTop_ = std::min(dirtyTop_, y);
            dirtyBottom_ = std::max(dirtyBottom_, y + bm.height);
        }
    }
    // Characters the font lacks are stored as well, so they are not looked up in it again until a
    // wipe.
    return glyphs_[key] = g;
}

}  // namespace desktop
