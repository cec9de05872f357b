/*
 * Appends solid shapes, strokes and textured quads to one triangle list, split into batches that
 * each share a clip, a texture and a glyph flag. Solid shapes end in Triangle and textured quads
 * in Glyph; both let Keep settle the batch, Push the corners through the current transform, then
 * Grow the last batch's count. Batches therefore lie end to end over the vertices, and clip,
 * texture and transform must be set before the drawing they apply to. ClipSince and CutRects
 * instead rewrite stored vertices and repair the batch ranges. CutRects can move vertices, so
 * indices a caller took earlier may no longer hold after it.
 */
#include "desktop/ui/UiMesh.h"

// Sections: vertices and batches · transform · solid shapes · strokes · glyphs · clipping.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace desktop {

using engine::Color;
using engine::Vector2;

namespace {
// Keeps the colour channels, so that a rim blending from `c` to this loses only its alpha and does
// not darken on the way.
Color Transparent(const Color& c) { return {c.r, c.g, c.b, 0.0f}; }

// Shoelace sum: positive when the points run counter-clockwise with y up, negative when clockwise.
// The square (0,0) (2,0) (2,2) (0,2) gives (0 + 4 + 4 + 0) / 2 = 4, and -4 in reverse order.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}
}  // namespace

// [SECTION] vertices and batches

void UiMesh::Clear() {
    vertices_.clear();
    batches_.clear();
    transform_ = {};
}

// Changes only the clip; the last batch's texture and glyph flag carry over. No value means
// unclipped.
void UiMesh::SetClip(const std::optional<engine::Rect>& clip) {
    if (batches_.empty()) return Begin(clip, 0, false);
    Begin(clip, batches_.back().texture, batches_.back().glyphs);
}

// The texture stays in force for what follows until it is set again, so a caller drawing one
// picture goes back to 0 afterwards.
void UiMesh::SetTexture(std::uint64_t texture) {
    if (batches_.empty()) return Begin(std::nullopt, texture, false);
    Begin(batches_.back().clip, texture, batches_.back().glyphs);
}

// Called before any vertex is pushed, since a new batch takes the current vertex count as its
// start. Solid and glyph triangles are kept in separate batches only while the texture is 0; under
// a texture of its own the batch stays whole and its flag is left alone.
void UiMesh::Keep(bool glyphs) {
    if (batches_.empty()) return Begin(std::nullopt, 0, glyphs);
    const UiBatch& b = batches_.back();
    if (b.texture == 0 && b.glyphs != glyphs) Begin(b.clip, 0, glyphs);
}

void UiMesh::Begin(const std::optional<engine::Rect>& clip, std::uint64_t texture, bool glyphs) {
    if (!batches_.empty()) {
        UiBatch& b = batches_.back();
        if (b.clip == clip && b.texture == texture && b.glyphs == glyphs) return;
        // A batch that has no triangles yet is rewritten in place, so setting clip and texture one
        // after the other leaves no empty batch behind.
        if (b.count == 0) {
            b.clip = clip;
            b.texture = texture;
            b.glyphs = glyphs;
            return;
        }
    }
    batches_.push_back({clip, static_cast<std::uint32_t>(vertices_.size()), 0, texture, glyphs});
}

void UiMesh::Grow(std::uint32_t added) {
    if (batches_.empty()) batches_.push_back({std::nullopt, 0, 0});
    batches_.back().count += added;
}

// The transform is applied here, once: stored positions are final, and a later change of transform
// does not move them.
void UiMesh::Push(Vector2 p, float u, float v, const Color& c) {
    const Vector2 q = transform_.Apply(p);
    vertices_.push_back({q.x, q.y, u, v, c.r, c.g, c.b, c.a});
}

void UiMesh::Triangle(Vector2 a, Vector2 b, Vector2 c, const Color& ca, const Color& cb, const Color& cc) {
    Keep(false);
    // Negative texture coordinates mark a vertex as solid colour; SolidArea tells solid triangles
    // from textured ones by this.
    Push(a, -1.0f, -1.0f, ca);
    Push(b, -1.0f, -1.0f, cb);
    Push(c, -1.0f, -1.0f, cc);
    Grow(3);
}

// Grows with the radius: 50 gives 40 segments, anything up to 15 gives 12, and from 120 on it
// stays at 96.
int UiMesh::SegmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.8f), 12, 96); }

// [SECTION] transform

UiMesh::Affine UiMesh::Affine::Then(const Affine& o) const {
    // This transform first, then `o`: x' = a*x + c*y + tx, y' = b*x + d*y + ty, with this one's
    // result fed into `o`. The order matters, as a child's own turn has to come before its
    // parent's.
    return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx,
            o.b * tx + o.d * ty + o.ty};
}

UiMesh::Affine UiMesh::Affine::RotationAbout(Vector2 pivot, float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    // Translate the pivot to the origin, rotate, translate back.
    return {cs, sn, -sn, cs, pivot.x - cs * pivot.x + sn * pivot.y, pivot.y - sn * pivot.x - cs * pivot.y};
}

// [SECTION] solid shapes

void UiMesh::Convex(const std::vector<Vector2>& in, const Color& c) {
    if (in.size() < 3 || c.a <= 0.0f) return;
    // Repeated points (arcs meeting on an edge of no length) would give no edge direction.
    std::vector<Vector2> p;
    for (const Vector2& q : in)
        if (p.empty() || glm::length(q - p.back()) > 1e-3f) p.push_back(q);
    while (p.size() > 1 && glm::length(p.front() - p.back()) <= 1e-3f) p.pop_back();
    // Fewer than three distinct points, or points on one line, enclose nothing and draw nothing.
    if (p.size() < 3) return;
    const float area = SignedArea(p);
    if (std::abs(area) < 1e-6f) return;
    // The normals below point outward only for counter-clockwise points, so either winding is
    // accepted and turned to that one.
    if (area < 0.0f) std::reverse(p.begin(), p.end());
    const std::size_t n = p.size();
    // Inset the solid part by half the feather and put the rim around it: the edge's coverage
    // falls from 1 to 0 across one pixel centred on the true outline.
    std::vector<Vector2> normal(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        // Turning an edge a quarter clockwise gives its outward normal. A corner's direction is
        // the bisector of its two edges' normals.
        Vector2 e0 = cur - prev, e1 = next - cur;
        const float l0 = glm::length(e0), l1 = glm::length(e1);
        Vector2 n0 = l0 > 1e-6f ? Vector2(e0.y, -e0.x) / l0 : Vector2(0.0f);
        Vector2 n1 = l1 > 1e-6f ? Vector2(e1.y, -e1.x) / l1 : Vector2(0.0f);
        Vector2 m = n0 + n1;
        const float ml = glm::length(m);
        // The outline doubles back on itself here, the two normals cancel and there is no
        // bisector; the next edge's normal stands in.
        if (ml < 1e-6f) {
            normal[i] = n1;
            continue;
        }
        m /= ml;
        // Dividing by the cosine of half the turn lengthens the bisector so that both edges move
        // by the full offset. At a square corner with normals (0,-1) and (1,0) the cosine is 0.707
        // and the result (1,-1). The floor of 0.25 caps the length at 4.
        const float cosHalf = std::max(glm::dot(m, n1), 0.25f);  // limit the miter on sharp corners
        normal[i] = m / cosHalf;
    }
    const float h = FEATHER * 0.5f;
    std::vector<Vector2> inner(n), outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        inner[i] = p[i] - normal[i] * h;
        outer[i] = p[i] + normal[i] * h;
    }
    // The inside as a strip zig-zagging between the two chains from the first edge on, not a fan
    // from one point: a fan's long slivers each cross many of a software renderer's tiles in part,
    // where a strip across a panel leaves most tiles inside one triangle, drawn without edge tests.
    for (std::size_t lo = 0, hi = n - 1, k = 0; lo + 1 < hi; ++k) {
        // The two ends advance in turn until they meet, giving n - 2 triangles. Four points give
        // (0,1,3), then (1,2,3).
        if (k % 2 == 0) {
            Triangle(inner[lo], inner[lo + 1], inner[hi], c, c, c);
            ++lo;
        } else {
            Triangle(inner[lo], inner[hi - 1], inner[hi], c, c, c);
            --hi;
        }
    }
    const Color t = Transparent(c);
    // Each edge gets a quad of two triangles, full colour on the inner chain and clear on the
    // outer one. With the inside that makes 3n - 2 triangles, 10 for a turned rectangle.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        Triangle(inner[i], outer[i], outer[j], c, t, t);
        Triangle(inner[i], outer[j], inner[j], c, t, c);
    }
}

void UiMesh::Rect(const engine::Rect& r, const Color& c) {
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // Axis-aligned rectangles on whole pixels stay sharp: no rim.
    if (transform_.IsIdentity()) {
        // Exactly six vertices, in this corner order: CutRects replaces a plain rect as one run of
        // six, and UiFrameBuilder recognises one by that count.
        const Vector2 a{r.xMin(), r.yMin()}, b{r.xMax(), r.yMin()}, cc{r.xMax(), r.yMax()}, d{r.xMin(), r.yMax()};
        Triangle(a, b, cc, c, c, c);
        Triangle(a, cc, d, c, c, c);
        return;
    }
    Convex({{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}}, c);
}

void UiMesh::RoundedRect(const engine::Rect& r, float radius, const Color& c) {
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // At most half the shorter side, beyond which opposite corners would overlap: a 100 by 40 rect
    // asked for radius 50 gets 20 and becomes a pill.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius < 0.5f) {
        Rect(r, c);
        return;
    }
    // Segments per quarter turn, at least 3. A radius of 20 gives 16 / 4 = 4, so 5 points a corner
    // and 20 in all.
    const int seg = std::max(3, SegmentsFor(radius) / 4);
    std::vector<Vector2> pts;
    const Vector2 centers[4] = {{r.xMax() - radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius}};
    // Corners go counter-clockwise from the lower right, each arc starting where the straight edge
    // before it ends. In a pill, neighbouring arcs share a point, which Convex drops.
    for (int k = 0; k < 4; ++k) {
        const float start = -std::numbers::pi_v<float> * 0.5f + k * std::numbers::pi_v<float> * 0.5f;
        for (int i = 0; i <= seg; ++i) {
            const float a = start + (std::numbers::pi_v<float> * 0.5f) * static_cast<float>(i) / seg;
            pts.push_back(centers[k] + radius * Vector2(std::cos(a), std::sin(a)));
        }
    }
    Convex(pts, c);
}

void UiMesh::Ellipse(Vector2 center, Vector2 radii, const Color& c) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    // The longer radius sets the count, so a flat ellipse is still smooth along its long side.
    const int seg = SegmentsFor(std::max(radii.x, radii.y));
    std::vector<Vector2> pts(static_cast<std::size_t>(seg));
    for (int i = 0; i < seg; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / seg;
        pts[static_cast<std::size_t>(i)] = center + radii * Vector2(std::cos(a), std::sin(a));
    }
    Convex(pts, c);
}

void UiMesh::Circle(Vector2 center, float radius, const Color& c) { Ellipse(center, {radius, radius}, c); }

void UiMesh::Ring(Vector2 center, float outer, float inner, const Color& c) {
    if (outer <= 0.0f || inner >= outer || c.a <= 0.0f) return;
    inner = std::max(inner, 0.0f);
    const int seg = SegmentsFor(outer);
    const float h = FEATHER * 0.5f;
    const Color t = Transparent(c);
    for (int i = 0; i < seg; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / seg;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / seg;
        const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        // Three bands from the inside out: fade in, solid, fade out, each fade centred on its true
        // radius. With no hole the innermost radius is 0 and keeps the full colour, so the disc
        // has no clear spot in its middle.
        const float radii[4] = {std::max(inner - h, 0.0f), inner + h, outer - h, outer + h};
        const Color cols[4] = {inner > 0.0f ? t : c, c, c, t};
        for (int band = 0; band < 3; ++band) {
            const Vector2 p0 = center + d0 * radii[band], p1 = center + d1 * radii[band];
            const Vector2 q0 = center + d0 * radii[band + 1], q1 = center + d1 * radii[band + 1];
            Triangle(p0, q0, q1, cols[band], cols[band + 1], cols[band + 1]);
            Triangle(p0, q1, p1, cols[band], cols[band + 1], cols[band]);
        }
    }
}

// Has no soft rim and does not join the last rim point to the first; a closed shape must repeat
// its first point at the end.
void UiMesh::Fan(Vector2 center, const std::vector<Vector2>& rim, const Color& c) {
    if (rim.size() < 2 || c.a <= 0.0f) return;
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) Triangle(center, rim[i], rim[i + 1], c, c, c);
}

// [SECTION] strokes

void UiMesh::Line(Vector2 a, Vector2 b, float width, const Color& c) {
    const Vector2 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-4f || width <= 0.0f) return;
    // Half the width to each side of the line. The ends are flat and stop at `a` and `b`, apart
    // from the soft rim Convex adds.
    const Vector2 n = Vector2(-d.y, d.x) / len * (width * 0.5f);
    Convex({a + n, a - n, b - n, b + n}, c);
}

void UiMesh::Polyline(const std::vector<Vector2>& points, float width, const Color& c) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], width, c);
    // A disc on each inner point fills the notch that two flat-ended segments leave on the outside
    // of a bend. The first and last points get none.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) Circle(points[i], width * 0.5f, c);
}

// [SECTION] glyphs

void UiMesh::Glyph(const engine::Rect& s, float u0, float v0, float u1, float v1, const Color& c) {
    if (s.width <= 0.0f || s.height <= 0.0f) return;
    Keep(true);
    // v0 is the top row of the glyph in the atlas.
    Push({s.xMin(), s.yMin()}, u0, v1, c);
    // v runs against y: the lower corners take v1 and the upper ones v0. A caller whose texture
    // rows run bottom up swaps the two, as UiFrameBuilder does for a RawImage.
    Push({s.xMax(), s.yMin()}, u1, v1, c);
    Push({s.xMax(), s.yMax()}, u1, v0, c);
    Push({s.xMin(), s.yMin()}, u0, v1, c);
    Push({s.xMax(), s.yMax()}, u1, v0, c);
    Push({s.xMin(), s.yMax()}, u0, v0, c);
    Grow(6);
}

// [SECTION] clipping

namespace {

// Colour and texture coordinates are blended along with the position, so a cut glyph keeps its
// picture in place and a cut rim its fade.
UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
    const auto l = [t](float x, float y) { return x + (y - x) * t; };
    return {l(a.x, b.x), l(a.y, b.y), l(a.u, b.u), l(a.v, b.v), l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

// Sutherland-Hodgman against one convex, counter-clockwise region.
std::vector<UiVertex> ClipPolygon(std::vector<UiVertex> poly, const std::vector<Vector2>& region) {
    for (std::size_t e = 0; e < region.size() && !poly.empty(); ++e) {
        const Vector2 a = region[e], b = region[(e + 1) % region.size()];
        // Zero or more on the left of the edge from `a` to `b`, which is the inside of a
        // counter-clockwise region; points on the edge count as inside.
        const auto side = [&](const UiVertex& v) { return (b.x - a.x) * (v.y - a.y) - (b.y - a.y) * (v.x - a.x); };
        std::vector<UiVertex> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const UiVertex& cur = poly[i];
            const UiVertex& next = poly[(i + 1) % poly.size()];
            const float sc = side(cur), sn = side(next);
            if (sc >= 0.0f) out.push_back(cur);
            // The edge crosses the line, so a point is added where the side value reaches zero:
            // from 3 to -1 that is 3 / 4 of the way. The signs differ, so the divisor is never
            // zero.
            if ((sc >= 0.0f) != (sn >= 0.0f)) out.push_back(Lerp(cur, next, sc / (sc - sn)));
        }
        poly = std::move(out);
    }
    return poly;
}

}  // namespace

// Keeps only the parts of the triangles from `start` on that lie in one of the regions; with no
// usable region they all go. Regions should not overlap, since a part inside two of them is stored
// twice. Cut edges are hard, without a rim.
void UiMesh::ClipSince(std::size_t start, const std::vector<std::vector<Vector2>>& regions) {
    if (start >= vertices_.size()) return;
    std::vector<std::vector<Vector2>> placed;
    for (const auto& region : regions) {
        if (region.size() < 3) continue;
        std::vector<Vector2> r;
        // The stored vertices are already transformed, so the regions need the same transform,
        // which must still be the one the shape was drawn with.
        for (const Vector2& p : region) r.push_back(transform_.Apply(p));
        if (SignedArea(r) < 0.0f) std::reverse(r.begin(), r.end());
        placed.push_back(std::move(r));
    }
    std::vector<UiVertex> tris(vertices_.begin() + static_cast<std::ptrdiff_t>(start), vertices_.end());
    const auto removed = static_cast<std::uint32_t>(tris.size());
    vertices_.resize(start);
    std::vector<UiVertex> kept;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        for (const auto& region : placed) {
            const std::vector<UiVertex> piece = ClipPolygon({tris[i], tris[i + 1], tris[i + 2]}, region);
            // A triangle cut by a convex region stays convex, so a fan from its first point covers
            // it: five points give three triangles.
            for (std::size_t k = 1; k + 1 < piece.size(); ++k) {
                kept.push_back(piece[0]);
                kept.push_back(piece[k]);
                kept.push_back(piece[k + 1]);
            }
        }
    }
    vertices_.insert(vertices_.end(), kept.begin(), kept.end());
    // Only the last batch is corrected, so everything from `start` on must belong to it.
    if (!batches_.empty()) batches_.back().count = batches_.back().count - removed + static_cast<std::uint32_t>(kept.size());
}

// Replaces each listed six-vertex rect by its pieces and moves the batches to match. The cuts must
// come in rising order of `first`. Pieces are stored as given, without the transform, so the rects
// must have been drawn unturned.
void UiMesh::CutRects(const std::vector<RectCut>& cuts) {
    if (cuts.empty()) return;
    std::vector<UiVertex> out;
    out.reserve(vertices_.size());
    // Where each old vertex index lands: shifted by what the cuts before it added or removed.
    std::vector<std::pair<std::size_t, std::ptrdiff_t>> shifts;  // from old index on, the shift
    std::size_t next = 0;
    std::ptrdiff_t shift = 0;
    for (const RectCut& cut : cuts) {
        // A cut that reaches back into one already made, or runs past the end, is passed over and
        // its rect stays whole.
        if (cut.first < next || cut.first + 6 > vertices_.size()) continue;
        out.insert(out.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(next), vertices_.begin() + static_cast<std::ptrdiff_t>(cut.first));
        // One vertex speaks for all of them, as a plain rect has the same colour and solid mark at
        // every corner.
        const UiVertex v = vertices_[cut.first];
        for (const engine::Rect& r : cut.pieces) {
            const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
            for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}})
                out.push_back({x, y, v.u, v.v, v.r, v.g, v.b, v.a});
        }
        // Three pieces add 12 vertices, one adds none, and an empty list takes the rect's 6 away.
        shift += static_cast<std::ptrdiff_t>(cut.pieces.size() * 6) - 6;
        next = cut.first + 6;
        shifts.emplace_back(next, shift);
    }
    out.insert(out.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(next), vertices_.end());
    // Takes the last shift that starts at or before the index. A batch beginning at a cut rect
    // keeps the earlier shift and so holds the pieces, while one beginning right after it moves.
    // With batches 0 to 6 and 6 to 12 and the first rect cut in two, they become 0 to 12 and 12 to
    // 18.
    const auto moved = [&](std::size_t index) {
        std::ptrdiff_t s = 0;
        for (const auto& [from, by] : shifts)
            if (index >= from) s = by;
        return static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(index) + s);
    };
    for (UiBatch& b : batches_) {
        const std::uint32_t first = moved(b.first), end = moved(static_cast<std::size_t>(b.first) + b.count);
        b.first = first;
        b.count = end - first;
    }
    vertices_ = std::move(out);
}

// Sums triangle by triangle: overlapping shapes count more than once and clips are not considered.
float UiMesh::SolidArea() const {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const UiVertex& a = vertices_[i];
        const UiVertex& b = vertices_[i + 1];
        const UiVertex& c = vertices_[i + 2];
        if (a.u >= 0.0f) continue;
        const float tri = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        // Mean alpha over the highest, so a translucent shape counts as much as an opaque one and
        // only fading counts less. A rim's two triangles count 1/3 and 2/3, about half the rim's
        // area, which makes up for the inset of the solid part. The small floor keeps a fully
        // clear triangle from dividing by zero; it adds nothing.
        const float coverage = (a.a + b.a + c.a) / 3.0f / std::max({a.a, b.a, c.a, 1e-6f});
        area += tri * coverage;
    }
    return area;
}

}  // namespace desktop
