#pragma once
// One FreeType face: glyph coverage, line metrics and glyph bitmaps at a pixel size. FreeType types
// stay inside Font.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/text/FontLocator.h"

namespace desktop {

// An 8-bit coverage image of one glyph. bearingX/bearingY place its top-left corner relative to
// the pen on the baseline (y up); advance moves the pen.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;
    int bearingY = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> alpha;  // width * height, rows top to bottom
};

struct LineMetrics {
    float ascender = 0.0f;   // above the baseline, positive
    float descender = 0.0f;  // below the baseline, positive
    float lineHeight = 0.0f;
};

class Font {
public:
    // nullptr, with a log line, when the file cannot be opened as a font.
    static std::unique_ptr<Font> Load(const FontFile& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool HasGlyph(char32_t c) const;
    LineMetrics Metrics(int pixelSize) const;
    // The glyph at `pixelSize` (clamped to 1..512); a character the face lacks gives an empty
    // bitmap with no advance, never a box.
    GlyphBitmap Render(char32_t c, int pixelSize, bool bold) const;
    // Pen advance only, without rasterising.
    float Advance(char32_t c, int pixelSize) const;
    const FontFile& file() const { return file_; }

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face, FontFile file);
    bool SetSize(int pixelSize) const;

    std::unique_ptr<Face> face_;
    FontFile file_;
};

}  // namespace desktop
