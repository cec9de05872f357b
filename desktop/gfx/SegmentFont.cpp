/*
 * Draws text as thick line strokes and returns an 8-bit coverage bitmap. Find maps a character to
 * strokes in a unit box; Rasterize scales them into pixel space along a pen position, sizes the
 * bitmap from where the pen ends, then fills each pixel by its distance to the nearby segments.
 * Layout has to finish before drawing because the width is known only then. Glyph coordinates have
 * y running up, and the flip to top-down rows happens at the single place where a pixel is
 * written.
 */
#include "desktop/gfx/SegmentFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

namespace desktop {
namespace {

constexpr float PI = 3.14159265358979f;

// A glyph: strokes in a box x 0…1 (scaled by `width` of the cap height), y 0…1 from base to cap.
struct Glyph {
    float width = 0.6f;
    std::vector<std::vector<glm::vec2>> strokes;
};

// Samples an ellipse arc into steps + 1 points, both ends included. Angles are in degrees,
// anticlockwise from the right with y up; an end angle below the start runs clockwise. A 0 to 360
// arc ends where it began, so the outline closes without an extra segment.
std::vector<glm::vec2> Arc(float cx, float cy, float rx, float ry, float fromDeg, float toDeg, int steps = 16) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * PI / 180.0f;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

// Continues stroke `a` through more points without lifting the pen, so the join is drawn as one
// line; the 2 uses it to run from its bowl into the foot.
std::vector<glm::vec2> Then(std::vector<glm::vec2> a, std::initializer_list<glm::vec2> more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// The glyphs are function statics, built once on the first call, so the returned pointers stay
// valid between calls. Null means the character has no glyph, which differs from the space: that
// has a glyph with a width but no strokes.
const Glyph* Find(char c) {
    static const Glyph DIGITS[10] = {
        {0.62f, {Arc(0.5f, 0.5f, 0.5f, 0.5f, 0, 360, 28)}},
        {0.42f, {{{0.0f, 0.78f}, {0.6f, 1.0f}, {0.6f, 0.0f}}}},
        {0.6f, {Then(Arc(0.5f, 0.7f, 0.48f, 0.3f, 165, -25), {{0.0f, 0.0f}, {1.0f, 0.0f}})}},
        {0.6f, {Arc(0.48f, 0.75f, 0.44f, 0.25f, 155, -90), Arc(0.48f, 0.27f, 0.5f, 0.27f, 90, -155)}},
        {0.64f, {{{0.78f, 0.0f}, {0.78f, 1.0f}, {0.0f, 0.3f}, {1.0f, 0.3f}}}},
        {0.6f, {Then({{0.92f, 1.0f}, {0.12f, 1.0f}, {0.05f, 0.53f}}, {}), Arc(0.5f, 0.33f, 0.5f, 0.33f, 125, -155)}},
        {0.6f, {Arc(0.56f, 0.44f, 0.5f, 0.56f, 72, 180), Arc(0.5f, 0.3f, 0.5f, 0.3f, 0, 360, 24)}},
        {0.6f, {{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.32f, 0.0f}}}},
        {0.6f, {Arc(0.5f, 0.76f, 0.42f, 0.24f, 0, 360, 24), Arc(0.5f, 0.28f, 0.5f, 0.28f, 0, 360, 24)}},
        {0.6f, {Arc(0.5f, 0.7f, 0.5f, 0.3f, 0, 360, 24), Arc(0.44f, 0.56f, 0.5f, 0.56f, -108, 0)}},
    };
    static const Glyph PLUS{0.6f, {{{0.5f, 0.18f}, {0.5f, 0.82f}}, {{0.12f, 0.5f}, {0.88f, 0.5f}}}};
    static const Glyph MINUS{0.5f, {{{0.1f, 0.5f}, {0.9f, 0.5f}}}};
    static const Glyph TIMES{0.55f, {{{0.1f, 0.1f}, {0.9f, 0.7f}}, {{0.1f, 0.7f}, {0.9f, 0.1f}}}};
    // A very short stroke is enough for a dot, since the distance test in Rasterize gives each
    // stroke round ends.
    static const Glyph DOT{0.2f, {{{0.5f, 0.02f}, {0.5f, 0.04f}}}};
    // The tail drops 0.15 of the cap height below the baseline. That is about 0.10 of the line
    // height and fits, stroke included, in the 0.16 Rasterize leaves there.
    static const Glyph COMMA{0.2f, {{{0.6f, 0.06f}, {0.3f, -0.15f}}}};
    static const Glyph COLON{0.2f, {{{0.5f, 0.12f}, {0.5f, 0.14f}}, {{0.5f, 0.66f}, {0.5f, 0.68f}}}};
    static const Glyph SLASH{0.5f, {{{0.05f, -0.05f}, {0.95f, 1.05f}}}};
    static const Glyph PERCENT{0.75f, {{{0.05f, 0.0f}, {0.95f, 1.0f}}, Arc(0.2f, 0.82f, 0.17f, 0.17f, 0, 360, 12),
                                       Arc(0.8f, 0.18f, 0.17f, 0.17f, 0, 360, 12)}};
    static const Glyph SMALL_K{0.55f, {{{0.08f, 0.0f}, {0.08f, 1.0f}}, {{0.88f, 0.68f}, {0.08f, 0.26f}}, {{0.36f, 0.4f}, {0.92f, 0.0f}}}};
    static const Glyph BIG_K{0.6f, {{{0.08f, 0.0f}, {0.08f, 1.0f}}, {{0.92f, 1.0f}, {0.08f, 0.38f}}, {{0.34f, 0.58f}, {0.94f, 0.0f}}}};
    static const Glyph BIG_M{0.78f, {{{0.02f, 0.0f}, {0.02f, 1.0f}, {0.5f, 0.35f}, {0.98f, 1.0f}, {0.98f, 0.0f}}}};
    static const Glyph SPACE{0.35f, {}};
    if (c >= '0' && c <= '9') return &DIGITS[c - '0'];
    switch (c) {
        case '+': return &PLUS;
        case '-': return &MINUS;
        case 'x': return &TIMES;
        case '.': return &DOT;
        case ',': return &COMMA;
        case ':': return &COLON;
        case '/': return &SLASH;
        case '%': return &PERCENT;
        case 'k': return &SMALL_K;
        case 'K': return &BIG_K;
        case 'M': return &BIG_M;
        case ' ': return &SPACE;
        default: return nullptr;
    }
}

// Projects p onto the line and clamps t to 0…1, so points beyond an end measure to that end. A
// zero-length segment takes t = 0, which avoids dividing by zero and yields the distance to a
// point.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

bool SegmentFont::Covers(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return Find(c) != nullptr; });
}

TextBitmap SegmentFont::Rasterize(std::string_view text, int pixelHeight, bool bold) {
    TextBitmap out;
    const float h = static_cast<float>(std::max(8, pixelHeight));
    // For a height of 100 the capitals are 68 tall and start 16 above the bottom, leaving 16 above
    // them.
    const float cap = h * 0.68f, base = h * 0.16f;  // glyphs sit in the middle of the line
    const float halfStroke = cap * (bold ? 0.085f : 0.062f);
    const float gap = cap * 0.16f;

    struct Placed {
        glm::vec2 a, b;
    };
    std::vector<Placed> segments;
    // Starts in by half a stroke plus one pixel, so the soft left edge of the first glyph is not
    // cut off.
    float x = halfStroke + 1.0f;
    for (char c : text) {
        const Glyph* g = Find(c);
        // An unknown character takes no space either; callers can test with Covers first.
        if (!g) continue;
        const float w = g->width * cap;
        for (const auto& stroke : g->strokes) {
            for (std::size_t i = 0; i + 1 < stroke.size(); ++i)
                segments.push_back({{x + stroke[i].x * w, base + stroke[i].y * cap}, {x + stroke[i + 1].x * w, base + stroke[i + 1].y * cap}});
            if (stroke.size() == 1) segments.push_back({{x + stroke[0].x * w, base + stroke[0].y * cap}, {x + stroke[0].x * w, base + stroke[0].y * cap}});
        }
        x += w + gap;
    }
    // The loop leaves a gap after the last glyph, which is taken off again before the right margin
    // is added. For empty text no gap was added, so the sum can drop below zero; the minimum of 1
    // keeps the bitmap valid.
    out.width = std::max(1, static_cast<int>(std::ceil(x - gap + halfStroke + 1.0f)));
    out.height = static_cast<int>(h);
    out.baseline = h - base;
    out.advance = x - gap;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // Only the pixels near each segment are visited.
    for (const Placed& s : segments) {
        // The box is widened by the half stroke and one more pixel to include the soft edge, then
        // clipped to the bitmap so the writes below stay in range.
        int x0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - halfStroke - 1)));
        int x1 = std::min(out.width - 1, static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + halfStroke + 1)));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - halfStroke - 1)));
        int y1 = std::min(out.height - 1, static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + halfStroke + 1)));
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                float d = SegmentDistance({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f}, s.a, s.b);
                // Coverage falls from 1 to 0 over one pixel centred on the stroke's edge: with
                // halfStroke 2, a distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
                float cover = std::clamp(halfStroke - d + 0.5f, 0.0f, 1.0f);
                // Bitmap rows run top-down; glyph y runs up.
                std::uint8_t& dst = out.alpha[static_cast<std::size_t>(out.height - 1 - py) * out.width + px];
                // Keeps the larger value instead of adding, so joints and crossings do not get
                // brighter at their soft edges.
                dst = std::max(dst, static_cast<std::uint8_t>(cover * 255.0f + 0.5f));
            }
    }
    return out;
}

}  // namespace desktop
