/*
 * Turns a label's text into a count, the count into dot centres measured in cells, and those into
 * a coverage image. Rasterize sizes the image with the same Columns and Rows that Dots lays out
 * by, so the two must change together. There is no shared state.
 */
#include "desktop/gfx/TallyMarks.h"

#include <algorithm>
#include <cmath>

namespace desktop {

std::optional<int> TallyMarks::CountOf(std::string_view text) {
    // Two characters at most also keep n below 100, so the sum cannot overflow.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // "7" and "15" pass; "0", "16" and "07" do not.
    if (n < 1 || n > MAX_COUNT || (text.size() == 2 && text[0] == '0')) return std::nullopt;
    return n;
}

int TallyMarks::Dots(int count, Dot* out) {
    if (count < 1 || count > MAX_COUNT) return 0;
    if (count <= 5) {
        // A die's faces on a 3 × 3 grid.
        static constexpr Dot TL{0.5f, 0.5f}, TR{2.5f, 0.5f}, C{1.5f, 1.5f}, BL{0.5f, 2.5f}, BR{2.5f, 2.5f};
        static constexpr Dot faces[5][5] = {{C}, {TL, BR}, {TL, C, BR}, {TL, TR, BL, BR}, {TL, TR, C, BL, BR}};
        std::copy(faces[count - 1], faces[count - 1] + count, out);
        return count;
    }
    // Full rows of five, the last row centred.
    const int rows = Rows(count);
    for (int i = 0; i < count; ++i) {
        const int row = i / 5;
        // For 7 there are two rows; the last holds 7 - 5 = 2 dots, left is 1.5, and their centres
        // fall at x 2.0 and 3.0.
        const int inRow = row == rows - 1 ? count - row * 5 : 5;
        const float left = (5.0f - static_cast<float>(inRow)) * 0.5f;
        out[i] = {left + static_cast<float>(i % 5) + 0.5f, static_cast<float>(row) + 0.5f};
    }
    return count;
}

TextBitmap TallyMarks::Rasterize(int count, int cell) {
    TextBitmap bitmap;
    Dot dots[MAX_COUNT];
    const int n = Dots(count, dots);
    if (n == 0 || cell <= 0) return bitmap;
    bitmap.width = Columns(count) * cell;
    bitmap.height = Rows(count) * cell;
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    const float radius = 0.34f * static_cast<float>(cell);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            float coverage = 0.0f;
            for (int i = 0; i < n; ++i) {
                const float dx = static_cast<float>(x) + 0.5f - dots[i].x * static_cast<float>(cell);
                const float dy = static_cast<float>(y) + 0.5f - dots[i].y * static_cast<float>(cell);
                // Coverage falls from 1 to 0 over one texel around the radius, which smooths the
                // edge: a texel centre exactly on it gets 0.5, stored as 128. The maximum over the
                // dots keeps the value within 1.
                coverage = std::max(coverage, std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f));
            }
            bitmap.alpha[static_cast<std::size_t>(y) * bitmap.width + x] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    bitmap.advance = static_cast<float>(bitmap.width);
    bitmap.baseline = static_cast<float>(bitmap.height);
    return bitmap;
}

// Six dots make two rows and so 2/3 of a line; fifteen make three rows, a full line.
float TallyMarks::Lines(int count) { return count <= 5 ? 1.0f : static_cast<float>(Rows(count)) / 3.0f; }

}  // namespace desktop
