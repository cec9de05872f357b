#pragma once
// A small count drawn as dots, for labels whose number a player should count rather than read as
// a value (the hits a heavy cube still takes): one to five as on a die, six to fifteen in rows of
// five. The image is three cells high for every count, one cell per dot, so dots of a count that
// needs rows come out smaller than a die's, never larger than a line of text.
#include <optional>
#include <string_view>

#include "desktop/text/TextRasterizer.h"

namespace desktop {

class TallyMarks {
public:
    static constexpr int MAX_COUNT = 15;

    // The count a label's text stands for, when it is a whole number from 1 to MAX_COUNT.
    static std::optional<int> CountOf(std::string_view text);
    // The dots of `count` (1 … MAX_COUNT), `cell` texels per dot; empty for other counts.
    static TextBitmap Rasterize(int count, int cell);
    // The image's height in lines of text: a die is one line high, rows of five a third each.
    static float Lines(int count);
    // Where the dots of `count` sit, in cells from the image's top-left corner (x, y of each centre).
    struct Dot {
        float x, y;
    };
    static int Dots(int count, Dot* out);  // out holds MAX_COUNT; returns how many
    static int Columns(int count) { return count <= 5 ? 3 : 5; }
    static int Rows(int count) { return count <= 5 ? 3 : (count + 4) / 5; }
};

}  // namespace desktop
