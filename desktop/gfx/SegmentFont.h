#pragma once
// A small stroked font for numbers (digits, + - x . , : / % k K M and space), drawn with
// anti-aliased strokes. It needs no font file, so cube numbers and score labels show even where no
// system font is found; characters it lacks are left blank.
#include <string_view>

#include "desktop/text/TextRasterizer.h"

namespace desktop {

class SegmentFont {
public:
    static TextBitmap Rasterize(std::string_view text, int pixelHeight, bool bold);
    // Whether every character of `text` has a glyph here.
    static bool Covers(std::string_view text);
};

}  // namespace desktop
