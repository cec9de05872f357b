#pragma once
// Triangles of the UI in screen pixels (origin bottom-left, y up), built on the CPU and drawn by
// the UiRenderer one batch at a time. Solid shapes carry u = -1; glyphs sample the glyph atlas.
// Shapes get a one-pixel feathered rim, so edges look smooth without multisampling (Mesa's
// software renderer has none by default).
//
// Sections: batches · transform · solid shapes · strokes · glyphs · clipping.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace desktop {

struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

// A run of triangles drawn under one scissor rectangle (screen pixels; none: unclipped): solid
// shapes, glyphs from the glyph atlas or, for a picture of a render texture, that texture. Solid
// shapes and glyphs go in runs of their own, so the shapes that cover most of the screen are
// drawn by a program without a texture read (a software renderer would pay for the read on every
// pixel, even behind a branch).
struct UiBatch {
    std::optional<engine::Rect> clip;
    std::uint32_t first = 0;  // index into the vertices
    std::uint32_t count = 0;
    std::uint64_t texture = 0;  // 0: solid shapes or glyphs; else the id of the render texture shown
    bool glyphs = false;        // with texture 0: glyphs from the atlas, not solid shapes
};

class UiMesh {
public:
    static constexpr float FEATHER = 1.0f;  // pixels of soft rim

    // [SECTION] batches
    void Clear();
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    // Starts a new batch when the clip differs from the current one.
    void SetClip(const std::optional<engine::Rect>& clip);
    // Starts a new batch when the texture differs: 0 for the glyph atlas, or a render texture's id
    // for the pictures of it that follow (drawn with Glyph; their colour tints the texture).
    void SetTexture(std::uint64_t texture);

    // [SECTION] transform
    // A 2D affine map applied to every point given from now on (rotations of UI elements about
    // their pivots).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
        engine::Vector2 Apply(engine::Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine Then(const Affine& outer) const;  // this map, then `outer`
        static Affine RotationAbout(engine::Vector2 pivot, float radians);
        bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    };
    void SetTransform(const Affine& t) { transform_ = t; }
    const Affine& transform() const { return transform_; }

    // [SECTION] solid shapes
    // Colour with straight alpha.
    void Rect(const engine::Rect& r, const engine::Color& c);
    void RoundedRect(const engine::Rect& r, float radius, const engine::Color& c);
    void Circle(engine::Vector2 center, float radius, const engine::Color& c);
    void Ellipse(engine::Vector2 center, engine::Vector2 radii, const engine::Color& c);
    void Ring(engine::Vector2 center, float outer, float inner, const engine::Color& c);
    // A convex polygon, counter-clockwise or clockwise.
    void Convex(const std::vector<engine::Vector2>& points, const engine::Color& c);
    // A polygon every point of which is visible from `center` (a pie slice, a radially filled rect).
    void Fan(engine::Vector2 center, const std::vector<engine::Vector2>& rim, const engine::Color& c);

    // [SECTION] strokes
    void Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& c);
    // Segments with round joins.
    void Polyline(const std::vector<engine::Vector2>& points, float width, const engine::Color& c);

    // [SECTION] glyphs
    // A textured quad, texel coordinates already normalised.
    void Glyph(const engine::Rect& screen, float u0, float v0, float u1, float v1, const engine::Color& c);

    // [SECTION] clipping
    // Keeps of the triangles added since vertex `start` only what lies inside the union of the
    // given convex regions (disjoint, in the coordinates given to the shapes: the current
    // transform applies). This is how fill amounts cut any picture.
    void ClipSince(std::size_t start, const std::vector<std::vector<engine::Vector2>>& regions);

    // Replaces each plain rect drawn at vertex `first` (its six vertices, no rim) by rects of its
    // colour over `pieces`, batches kept as they were; cuts in increasing `first`.
    struct RectCut {
        std::size_t first;
        std::vector<engine::Rect> pieces;
    };
    void CutRects(const std::vector<RectCut>& cuts);

    // Area covered by the solid triangles of the mesh (feathered rims count half); for tests.
    float SolidArea() const;

    static int SegmentsFor(float radius);

private:
    void Push(engine::Vector2 p, float u, float v, const engine::Color& c);
    void Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, const engine::Color& ca,
                  const engine::Color& cb, const engine::Color& cc);
    void Grow(std::uint32_t added);
    void Begin(const std::optional<engine::Rect>& clip, std::uint64_t texture, bool glyphs);
    // Makes the current batch one of solid shapes or of glyphs (pictures keep theirs).
    void Keep(bool glyphs);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    Affine transform_;
};

}  // namespace desktop
