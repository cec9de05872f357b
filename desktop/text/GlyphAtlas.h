#pragma once
// Glyph bitmaps packed into one square 8-bit image, rasterised on first use, so that all the text
// of a frame draws from one texture. The atlas is CPU-side; the renderer uploads it when dirty.
// When it runs full it is wiped and `generation` grows: glyphs fetched before are then stale and
// must be fetched again (a frame's text is rebuilt in that case). References returned by Get stay
// valid until the next wipe.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "desktop/text/Font.h"
#include "desktop/text/ZeroedPixels.h"

namespace desktop {

struct AtlasGlyph {
    int x = 0, y = 0;  // top-left texel in the atlas
    int width = 0, height = 0;
    int bearingX = 0, bearingY = 0;
    float advance = 0.0f;
    bool present = false;  // the face has this character
};

class GlyphAtlas {
public:
    static constexpr int DEFAULT_SIZE = 2048;
    static constexpr int PADDING = 1;  // clear texels around each glyph, so linear filtering stays inside

    explicit GlyphAtlas(const Font* font, int size = DEFAULT_SIZE);

    // The glyph at this size; a face without a font gives absent glyphs.
    const AtlasGlyph& Get(char32_t c, int pixelSize, bool bold);
    float Advance(char32_t c, int pixelSize, bool bold) { return Get(c, pixelSize, bold).advance; }
    // The face's line metrics at this size, kept: asking FreeType means resizing the face.
    LineMetrics Metrics(int pixelSize);

    int size() const { return size_; }
    const ZeroedPixels& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    // Rows [dirtyTop, dirtyBottom) changed since the last ClearDirty.
    int dirtyTop() const { return dirtyTop_; }
    int dirtyBottom() const { return dirtyBottom_; }
    void ClearDirty() {
        dirty_ = false;
        dirtyTop_ = size_;
        dirtyBottom_ = 0;
    }
    std::uint64_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    // Character, size and boldness in one number (sizes are clamped to 1..512 by the font).
    using Key = std::uint64_t;
    static Key KeyOf(char32_t c, int pixelSize, bool bold) {
        return (static_cast<std::uint64_t>(c) << 12) | (static_cast<std::uint64_t>(pixelSize & 0x7FF) << 1) | (bold ? 1u : 0u);
    }
    bool Place(int width, int height, int& x, int& y);
    void Wipe();

    const Font* font_;
    int size_;
    ZeroedPixels pixels_;
    std::unordered_map<Key, AtlasGlyph> glyphs_;
    std::unordered_map<int, LineMetrics> metrics_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    // A new atlas is all clear and nothing of it is dirty: the first glyph makes its rows so.
    bool dirty_ = false;
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace desktop
