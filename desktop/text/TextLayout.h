#pragma once
// Places the characters of a UTF-8 label in a box: lines broken at '\n' and, when `wrap` is set,
// where the next word would cross the box's width (Latin words break at spaces, CJK text between
// any two characters, but never before closing punctuation such as "，" "。" "）" nor after opening
// punctuation such as "（": the character next to it goes down with it), then aligned as the
// label's TextAnchor says. Text that overflows the box is
// kept (the common engines' overflow behaviour), only aligned.
#include <functional>
#include <string_view>
#include <vector>

#include "desktop/text/Font.h"
#include "engine/ui/Text.h"

namespace desktop {

struct PlacedGlyph {
    char32_t c = 0;
    float x = 0.0f;  // pen position on the baseline, relative to the box's lower-left corner, y up
    float y = 0.0f;
};

struct LaidOutText {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // of all lines
    int lines = 0;
};

class TextLayout {
public:
    using AdvanceFn = std::function<float(char32_t)>;

    static LaidOutText Lay(std::string_view utf8, const AdvanceFn& advance, const LineMetrics& metrics, float boxWidth,
                           float boxHeight, engine::TextAnchor alignment, bool wrap);
};

}  // namespace desktop
