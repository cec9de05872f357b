#include "desktop/text/TextLayout.h"

#include <algorithm>

#include "desktop/text/Utf8.h"

namespace desktop {

namespace {

// chars and advances run in parallel, and width is the sum of advances; code that moves or drops a
// character must update all three.
struct Line {
    std::vector<char32_t> chars;
    std::vector<float> advances;
    float width = 0.0f;
};

// Characters after which a line may break without a space: CJK ideographs, kana, Hangul and
// full-width punctuation.
bool BreaksFreely(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Closing punctuation stays with the text before it: a line never starts with one (the common
// rule of Chinese and Japanese typesetting).
bool NeverStartsALine(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'、': case U'；': case U'：': case U'？': case U'！': case U'）':
        case U'」': case U'』': case U'】': case U'》': case U'〉': case U'〕': case U'〗': case U'］':
        case U'｝': case U'”': case U'’': case U'…': case U'．': case U'・': case U'々': case U'ー':
        case U',': case U'.': case U';': case U':': case U'!': case U'?': case U')': case U']': case U'}':
        case U'%':
            return true;
        default:
            return false;
    }
}

// Opening punctuation stays with the text after it: a line never ends with one.
bool NeverEndsALine(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'〔': case U'〖':
        case U'［': case U'｛': case U'“': case U'‘': case U'(': case U'[': case U'{':
            return true;
        default:
            return false;
    }
}

// Whether a line may end after `before` and the next begin with `after`.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (NeverStartsALine(after) || NeverEndsALine(before)) return false;
    return before == U' ' || BreaksFreely(before) || BreaksFreely(after);
}

void TrimTrailingSpaces(Line& line) {
    while (!line.chars.empty() && line.chars.back() == U' ') {
        line.width -= line.advances.back();
        line.chars.pop_back();
        line.advances.pop_back();
    }
}

std::vector<Line> BreakLines(const std::vector<char32_t>& text, const TextLayout::AdvanceFn& advance, float boxWidth,
                             bool wrap) {
    std::vector<Line> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (c == U'\r') continue;
        const float a = c == U'\t' ? advance(U' ') * 4.0f : advance(c);
        Line& line = lines.back();
        if (wrap && boxWidth > 0.0f && !line.chars.empty() && line.width + a > boxWidth && c != U' ') {
            // Break at the last place the rules allow (after a space, or beside a CJK character,
            // keeping punctuation with its text), else right here.
            std::size_t cut = line.chars.size();
            for (std::size_t i = line.chars.size(); i > 0; --i) {
                const char32_t after = i < line.chars.size() ? line.chars[i] : c;
                if (MayBreakBetween(line.chars[i - 1], after)) {
                    cut = i;
                    break;
                }
            }
            Line next;
            next.chars.assign(line.chars.begin() + static_cast<std::ptrdiff_t>(cut), line.chars.end());
            next.advances.assign(line.advances.begin() + static_cast<std::ptrdiff_t>(cut), line.advances.end());
            for (float w : next.advances) next.width += w;
            line.chars.resize(cut);
            line.advances.resize(cut);
            line.width -= next.width;
            TrimTrailingSpaces(line);
            lines.push_back(std::move(next));
        }
        Line& target = lines.back();
        target.chars.push_back(c == U'\t' ? U' ' : c);
        target.advances.push_back(a);
        target.width += a;
    }
    return lines;
}

}  // namespace

LaidOutText TextLayout::Lay(std::string_view utf8, const AdvanceFn& advance, const LineMetrics& metrics, float boxWidth,
                            float boxHeight, engine::TextAnchor alignment, bool wrap) {
    LaidOutText out;
    if (utf8.empty()) return out;
    const std::vector<Line> lines = BreakLines(Utf8::Decode(utf8), advance, boxWidth, wrap);
    out.lines = static_cast<int>(lines.size());
    out.height = metrics.lineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(alignment);
    // The anchor counts row by row, so 5 gives column 2 and row 1: right, middle.
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    // The top of the first line, from the box's bottom.
    float top = boxHeight;
    // For a box 100 high and text 40 high this gives 70, leaving 30 above and 30 below; text
    // taller than the box overflows equally at both ends.
    if (row == 1) top = (boxHeight + out.height) * 0.5f;
    if (row == 2) top = out.height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        out.width = std::max(out.width, line.width);
        float x = 0.0f;
        if (column == 1) x = (boxWidth - line.width) * 0.5f;
        if (column == 2) x = boxWidth - line.width;
        const float baseline = top - metrics.ascender - metrics.lineHeight * static_cast<float>(i);
        for (std::size_t k = 0; k < line.chars.size(); ++k) {
            // Spaces yield no glyph, but the pen still moves by their advance, which for a tab is
            // four spaces.
            if (line.chars[k] != U' ') out.glyphs.push_back({line.chars[k], x, baseline});
            x += line.advances[k];
        }
    }
    return out;
}

}  // namespace desktop
