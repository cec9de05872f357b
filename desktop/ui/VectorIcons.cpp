/*
 * Turns a sprite name and a rect into shapes added to a UiMesh. Draw builds the plain shapes
 * straight from the rect; for an icon it looks up a function in a table and hands it a Pen, which
 * maps the unit square onto the largest centred square and multiplies in the tint. Parts are
 * layered by call order, so each picture adds its back parts first. Known, Names and Draw rest on
 * the same icon table and the SHAPES list, and OpaqueCore uses the same corner radius as Draw. The
 * only lasting state is two static tables filled on first use.
 */
#include "desktop/ui/VectorIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace desktop {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Icon space: the unit square, y up, mapped onto the icon's box.
struct Pen {
    // Held by reference, so a Pen must not outlive the mesh; Draw makes one for a single icon
    // call.
    UiMesh& mesh;
    Vector2 origin;
    float size;
    Color tint;

    // Maps a point: with origin (100, 200) and size 50, (0.5, 0.5) becomes (125, 225). Lengths go
    // through L, which scales but does not shift.
    Vector2 P(float x, float y) const { return origin + Vector2(x, y) * size; }
    float L(float v) const { return v * size; }
    // Multiplies channel by channel, alpha too: a part with alpha 0.45 under a tint with alpha 0.5
    // comes out at 0.225.
    Color C(const Color& c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
    void Circle(float x, float y, float r, const Color& c) const { mesh.Circle(P(x, y), L(r), C(c)); }
    void Ellipse(float x, float y, float rx, float ry, const Color& c) const { mesh.Ellipse(P(x, y), {L(rx), L(ry)}, C(c)); }
    void Ring(float x, float y, float r0, float r1, const Color& c) const { mesh.Ring(P(x, y), L(r0), L(r1), C(c)); }
    // The points go to the mesh as one convex outline, so a concave picture has to be split into
    // several, as Home does with roof and walls. Callers pass both windings: Play runs
    // counter-clockwise, Home's roof clockwise.
    void Poly(std::initializer_list<Vector2> pts, const Color& c) const {
        std::vector<Vector2> out;
        for (const Vector2& p : pts) out.push_back(P(p.x, p.y));
        mesh.Convex(out, C(c));
    }
    // Takes points and width in icon space. A circle of half the width at each end rounds the line
    // off; the check is there because front() and back() need at least one point.
    void Stroke(const std::vector<Vector2>& pts, float width, const Color& c) const {
        std::vector<Vector2> out;
        for (const Vector2& p : pts) out.push_back(P(p.x, p.y));
        mesh.Polyline(out, L(width), C(c));
        if (!out.empty()) {
            mesh.Circle(out.front(), L(width) * 0.5f, C(c));
            mesh.Circle(out.back(), L(width) * 0.5f, C(c));
        }
    }
    // Centred on (cx, cy), with a radius of half the height so the ends are half circles; this
    // expects w to be no smaller than h.
    void Capsule(float cx, float cy, float w, float h, const Color& c) const {
        mesh.RoundedRect({P(cx - w * 0.5f, cy - h * 0.5f).x, P(cx - w * 0.5f, cy - h * 0.5f).y, L(w), L(h)}, L(h * 0.5f), C(c));
    }
    // A star with `points` tips, drawn as a fan from its centre (it is star-shaped about it).
    void Star(float x, float y, float outer, float inner, int points, const Color& c) const {
        std::vector<Vector2> rim;
        // Goes one step past the last corner, so the rim ends where it began and the fan closes.
        // Five tips give 11 points 36 degrees apart, starting straight up; even ones lie on the
        // outer radius, odd ones on the inner.
        for (int i = 0; i <= points * 2; ++i) {
            const float a = PI * 0.5f + PI * static_cast<float>(i) / points;
            const float r = (i % 2 == 0) ? outer : inner;
            rim.push_back(P(x + r * std::cos(a), y + r * std::sin(a)));
        }
        mesh.Fan(P(x, y), rim, C(c));
    }
    // An arc of a thick circle from angle a0 to a1 (radians, counter-clockwise).
    void Arc(float x, float y, float r, float a0, float a1, float width, const Color& c) const {
        std::vector<Vector2> pts;
        const int seg = 24;
        // Both ends are included, so 24 segments take 25 points; an arc of 306 degrees gets a
        // point each 12.75 degrees.
        for (int i = 0; i <= seg; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / seg;
            pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
        }
        // The points are still in icon space here, since Stroke does the mapping; mapping them
        // above as well would apply it twice.
        Stroke(pts, width, c);
    }
};

// Multiplied by the tint this gives the tint itself, so parts drawn in it take the Image's colour
// unchanged.
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color SHINE{1.0f, 1.0f, 1.0f, 0.45f};

// The neck comes before the body, whose circle then covers the neck's two lower corners. The spark
// is last, over the end of the fuse; its top tip reaches y = 0.89 + 0.11 = 1.0, the edge of the
// square.
void Bomb(const Pen& p) {
    const Color body{0.17f, 0.19f, 0.26f, 1.0f};
    p.Poly({{0.56f, 0.70f}, {0.66f, 0.60f}, {0.78f, 0.72f}, {0.68f, 0.82f}}, Color{0.35f, 0.37f, 0.45f, 1.0f});
    p.Circle(0.44f, 0.42f, 0.34f, body);
    p.Ellipse(0.32f, 0.54f, 0.09f, 0.06f, SHINE);
    p.Stroke({{0.73f, 0.77f}, {0.78f, 0.85f}, {0.86f, 0.88f}}, 0.045f, Color{0.80f, 0.64f, 0.40f, 1.0f});
    p.Star(0.88f, 0.89f, 0.11f, 0.045f, 6, Color{1.0f, 0.62f, 0.12f, 1.0f});
    p.Circle(0.88f, 0.89f, 0.035f, Color{1.0f, 0.95f, 0.5f, 1.0f});
}

// Two circles make the lobes and overlap in the middle (0.315 + 0.205 = 0.52, past the other's
// left edge at 0.48); the four-cornered piece fills below them down to the point.
void Heart(const Pen& p) {
    const Color red{0.94f, 0.23f, 0.32f, 1.0f};
    p.Circle(0.315f, 0.63f, 0.205f, red);
    p.Circle(0.685f, 0.63f, 0.205f, red);
    p.Poly({{0.12f, 0.58f}, {0.5f, 0.12f}, {0.88f, 0.58f}, {0.5f, 0.70f}}, red);
    p.Ellipse(0.27f, 0.70f, 0.07f, 0.05f, SHINE);
}

void Tornado(const Pen& p) {
    const Color light{0.80f, 0.85f, 0.92f, 1.0f};
    const Color dark{0.55f, 0.62f, 0.74f, 1.0f};
    struct Band {
        float y, x, w;
    };
    // From top to bottom, each narrower than the last and shifted a little sideways. The centres
    // are 0.12 to 0.15 apart and a band is 0.11 high, so a thin gap stays between neighbours.
    const Band bands[] = {{0.84f, 0.50f, 0.84f}, {0.69f, 0.55f, 0.66f}, {0.54f, 0.49f, 0.50f},
                          {0.40f, 0.54f, 0.36f}, {0.27f, 0.48f, 0.24f}, {0.15f, 0.52f, 0.13f}};
    int i = 0;
    for (const Band& b : bands) p.Capsule(b.x, b.y, b.w, 0.11f, (i++ % 2 == 0) ? light : dark);
}

void Coin(const Pen& p) {
    // The smaller disc on top leaves a darker rim of 0.45 - 0.37 = 0.08.
    p.Circle(0.5f, 0.5f, 0.45f, Color{0.86f, 0.58f, 0.10f, 1.0f});
    p.Circle(0.5f, 0.5f, 0.37f, Color{1.0f, 0.80f, 0.22f, 1.0f});
    p.Star(0.5f, 0.5f, 0.22f, 0.09f, 5, Color{0.90f, 0.62f, 0.12f, 1.0f});
    p.Ellipse(0.36f, 0.68f, 0.07f, 0.045f, SHINE);
}

void Wave(const Pen& p) {
    const Color blue{0.30f, 0.66f, 1.0f, 1.0f};
    for (int row = 0; row < 3; ++row) {
        std::vector<Vector2> pts;
        // The rows lie at y = 0.72, 0.50 and 0.28.
        const float y = 0.72f - 0.22f * static_cast<float>(row);
        for (int i = 0; i <= 24; ++i) {
            const float x = 0.1f + 0.8f * static_cast<float>(i) / 24.0f;
            // x runs over 0.8 and 0.8 * 1.25 = 1, so each row is exactly one full sine period,
            // starting and ending at its middle height.
            pts.push_back({x, y + 0.06f * std::sin((x - 0.1f) * 2.0f * PI * 1.25f)});
        }
        p.Stroke(pts, 0.075f, row == 0 ? Color{0.75f, 0.9f, 1.0f, 1.0f} : blue);
    }
}

void Play(const Pen& p) { p.Poly({{0.3f, 0.18f}, {0.84f, 0.5f}, {0.3f, 0.82f}}, WHITE); }

void Home(const Pen& p) {
    // The roof's base at 0.52 lies below the top of the walls at 0.56, so the two overlap and no
    // seam shows.
    p.Poly({{0.1f, 0.52f}, {0.5f, 0.88f}, {0.9f, 0.52f}}, WHITE);
    p.Poly({{0.22f, 0.12f}, {0.78f, 0.12f}, {0.78f, 0.56f}, {0.22f, 0.56f}}, WHITE);
    // Black stays black under any tint and only its alpha is scaled, so the door darkens whatever
    // colour the walls have.
    p.Poly({{0.42f, 0.12f}, {0.58f, 0.12f}, {0.58f, 0.36f}, {0.42f, 0.36f}}, Color{0.0f, 0.0f, 0.0f, 0.35f});
}

void Restart(const Pen& p) {
    // Runs counter-clockwise from 117 to 423 degrees, which is 63 degrees again, leaving a 54
    // degree gap at the top. The arrowhead below sits on the arc's start, near (0.36, 0.75).
    p.Arc(0.5f, 0.48f, 0.3f, PI * 0.65f, PI * 2.35f, 0.11f, WHITE);
    p.Poly({{0.12f, 0.86f}, {0.42f, 0.86f}, {0.24f, 0.58f}}, WHITE);
}

void Close(const Pen& p) {
    p.Stroke({{0.22f, 0.22f}, {0.78f, 0.78f}}, 0.13f, WHITE);
    p.Stroke({{0.22f, 0.78f}, {0.78f, 0.22f}}, 0.13f, WHITE);
}

void Check(const Pen& p) { p.Stroke({{0.18f, 0.52f}, {0.42f, 0.26f}, {0.84f, 0.76f}}, 0.13f, WHITE); }

void Star(const Pen& p) { p.Star(0.5f, 0.48f, 0.46f, 0.2f, 5, Color{1.0f, 0.84f, 0.2f, 1.0f}); }

void Sound(const Pen& p) {
    p.Poly({{0.12f, 0.38f}, {0.3f, 0.38f}, {0.3f, 0.62f}, {0.12f, 0.62f}}, WHITE);
    p.Poly({{0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.3f, 0.62f}}, WHITE);
    // Both waves share a centre on the speaker's front edge and open 54 degrees to either side of
    // straight right.
    p.Arc(0.52f, 0.5f, 0.16f, -PI * 0.3f, PI * 0.3f, 0.07f, WHITE);
    p.Arc(0.52f, 0.5f, 0.3f, -PI * 0.3f, PI * 0.3f, 0.07f, WHITE);
}

void Music(const Pen& p) {
    p.Ellipse(0.32f, 0.24f, 0.13f, 0.1f, WHITE);
    p.Ellipse(0.72f, 0.32f, 0.13f, 0.1f, WHITE);
    p.Stroke({{0.43f, 0.26f}, {0.43f, 0.8f}}, 0.07f, WHITE);
    p.Stroke({{0.83f, 0.34f}, {0.83f, 0.88f}}, 0.07f, WHITE);
    // The beam hides the round ends of the stems: the left one tops out at 0.80 + 0.035 = 0.835,
    // and the beam's upper edge is at about 0.837 there. Moving either needs the other moved too.
    p.Poly({{0.40f, 0.72f}, {0.86f, 0.82f}, {0.86f, 0.93f}, {0.40f, 0.83f}}, WHITE);
}

void RingIcon(const Pen& p) { p.Ring(0.5f, 0.5f, 0.46f, 0.34f, WHITE); }

void Lock(const Pen& p) {
    // The upper half circle ends at (0.7, 0.56) and (0.3, 0.56), where the two short strokes carry
    // it down to 0.5, inside the body whose top is at 0.1 + 0.44 = 0.54.
    p.Arc(0.5f, 0.56f, 0.2f, 0.0f, PI, 0.09f, WHITE);
    p.Stroke({{0.3f, 0.56f}, {0.3f, 0.5f}}, 0.09f, WHITE);
    p.Stroke({{0.7f, 0.56f}, {0.7f, 0.5f}}, 0.09f, WHITE);
    // Pen has no rounded rect of its own, so position, sizes, radius and colour are each converted
    // by hand; a raw icon-space value here would be taken as mesh units.
    p.mesh.RoundedRect({p.P(0.18f, 0.1f).x, p.P(0.18f, 0.1f).y, p.L(0.64f), p.L(0.44f)}, p.L(0.08f), p.C(WHITE));
}

void Settings(const Pen& p) {
    // A gear: teeth around a ring.
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / 8.0f;
        // d points outwards along the tooth and n is d turned a quarter, so the corners can be
        // given as distance out and half-width across.
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const Vector2 c{0.5f, 0.5f};
        // The root starts at 0.28, inside the ring's outer radius of 0.34, so tooth and ring join;
        // the tooth narrows from a half-width of 0.075 to 0.06 at the tip.
        const Vector2 a0 = c + d * 0.28f - n * 0.075f, a1 = c + d * 0.28f + n * 0.075f;
        const Vector2 b0 = c + d * 0.46f - n * 0.06f, b1 = c + d * 0.46f + n * 0.06f;
        p.Poly({a0, b0, b1, a1}, WHITE);
    }
    p.Ring(0.5f, 0.5f, 0.34f, 0.14f, WHITE);
}

// A second name for the same picture, so a change to Sound shows under both.
void SoundOn(const Pen& p) { Sound(p); }

void SoundOff(const Pen& p) {
    // The same speaker as in Sound with a cross in place of the waves; the two shapes are repeated
    // here and have to be changed in both.
    p.Poly({{0.12f, 0.38f}, {0.3f, 0.38f}, {0.3f, 0.62f}, {0.12f, 0.62f}}, WHITE);
    p.Poly({{0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.3f, 0.62f}}, WHITE);
    p.Stroke({{0.64f, 0.38f}, {0.86f, 0.62f}}, 0.07f, WHITE);
    p.Stroke({{0.64f, 0.62f}, {0.86f, 0.38f}}, 0.07f, WHITE);
}

// A pointing hand, the index finger up, white with a dark outline so it reads over any colour;
// its fingertip is at (0.42, 0.95), where the game pivots the picture.
void Hand(const Pen& p) {
    const Color ink{0.13f, 0.15f, 0.21f, 1.0f};
    const Color skin{0.99f, 0.97f, 0.95f, 1.0f};
    // Has to stay convex, because it is filled with a single Convex call below.
    const std::vector<Vector2> palm = {{0.33f, 0.56f}, {0.84f, 0.56f}, {0.82f, 0.22f},
                                       {0.72f, 0.06f}, {0.42f, 0.06f}, {0.33f, 0.24f}};
    struct Digit {
        Vector2 a, b;
        float width;
    };
    const Digit digits[] = {
        {{0.42f, 0.52f}, {0.42f, 0.86f}, 0.15f},  // index, pointing
        {{0.56f, 0.50f}, {0.56f, 0.62f}, 0.13f},  // the folded fingers
        {{0.67f, 0.48f}, {0.67f, 0.59f}, 0.13f},
        {{0.78f, 0.46f}, {0.78f, 0.55f}, 0.12f},
        {{0.36f, 0.36f}, {0.21f, 0.50f}, 0.13f},  // thumb
    };
    // The outline first, as one silhouette; the fill over it.
    std::vector<Vector2> rim = palm;
    // Repeating the first corner closes the outline, as a polyline does not join its ends by
    // itself.
    rim.push_back(palm.front());
    p.Stroke(rim, 0.07f, ink);
    // The extra 0.07 puts 0.035 of ink on each side of a digit, the same as the palm's 0.07 stroke
    // shows outside its edge.
    for (const Digit& d : digits) p.Stroke({d.a, d.b}, d.width + 0.07f, ink);
    std::vector<Vector2> fill;
    // Mapped by hand since Poly takes only a braced list, not a vector.
    for (const Vector2& v : palm) fill.push_back(p.P(v.x, v.y));
    p.mesh.Convex(fill, p.C(skin));
    // Drawn after the palm's fill, so the skin also covers the ink where the digits run into the
    // palm.
    for (const Digit& d : digits) p.Stroke({d.a, d.b}, d.width, skin);
    // The nail of the pointing finger.
    p.Ellipse(0.42f, 0.84f, 0.035f, 0.045f, Color{0.93f, 0.84f, 0.82f, 1.0f});
}

// A round badge in the Image's colour with a light rim, for counters.
void Badge(const Pen& p) {
    p.Circle(0.5f, 0.5f, 0.48f, WHITE);
    p.Ring(0.5f, 0.5f, 0.48f, 0.41f, Color{1.0f, 1.0f, 1.0f, 0.35f});
}

using IconFn = void (*)(const Pen&);
// std::less<> lets find and contains take a string_view without building a std::string. A new icon
// needs only its function and an entry here.
const std::map<std::string, IconFn, std::less<>>& Icons() {
    static const std::map<std::string, IconFn, std::less<>> icons = {
        {"icon/bomb", Bomb},   {"icon/heart", Heart},     {"icon/tornado", Tornado}, {"icon/coin", Coin},
        {"icon/wave", Wave},   {"icon/play", Play},       {"icon/home", Home},       {"icon/restart", Restart},
        {"icon/close", Close}, {"icon/check", Check},     {"icon/star", Star},       {"icon/sound", Sound},
        {"icon/music", Music}, {"icon/ring", RingIcon},   {"icon/lock", Lock},       {"icon/settings", Settings},
        {"icon/sound_on", SoundOn}, {"icon/sound_off", SoundOff}, {"icon/badge", Badge},   {"icon/hand", Hand},
    };
    return icons;
}

// Names that Draw handles in its own branches rather than through the table. Keep the two in step:
// a name only here would be Known yet not drawn, and a branch without an entry would draw while
// Known denies it.
const char* const SHAPES[] = {"ui/rounded", "ui/circle", "ui/panel", "panel/rounded", "panel/pill", "icon/toggle"};

}  // namespace

void VectorIcons::DrawToggle(UiMesh& mesh, const engine::Rect& rect, const Color& tint, bool on) {
    // The height is capped at 0.6 of the width and the track at 1.9 heights: a 200 x 40 rect gives
    // a centred 76 x 40 track, a 100 x 100 one gives 100 x 60.
    const float h = std::min(rect.height, rect.width * 0.6f);
    const engine::Rect track{rect.center().x - std::min(rect.width, h * 1.9f) * 0.5f, rect.center().y - h * 0.5f,
                             std::min(rect.width, h * 1.9f), h};
    // Off ignores the tint's colour but keeps its alpha, so a faded switch fades in both states.
    const Color off{0.62f, 0.64f, 0.68f, tint.a};
    mesh.RoundedRect(track, h * 0.5f, on ? tint : off);
    // The margin round the knob is 8% of the height but at least 2: height 60 gives a radius of
    // 25.2, height 20 gives 8.
    const float r = h * 0.5f - std::max(2.0f, h * 0.08f);
    // Half a height in from the end is the centre of the track's rounded end, so the margin is
    // even all round.
    const Vector2 knob{on ? track.xMax() - h * 0.5f : track.xMin() + h * 0.5f, track.center().y};
    mesh.Circle(knob + Vector2(0.0f, -1.5f), r, Color{0.0f, 0.0f, 0.0f, 0.18f * tint.a});
    mesh.Circle(knob, r, Color{1.0f, 1.0f, 1.0f, tint.a});
}

namespace {
// The corner radius of "panel/rounded".
float PanelRadius(const engine::Rect& rect) { return std::clamp(std::min(rect.width, rect.height) * 0.08f, 8.0f, 36.0f); }
}  // namespace

// Knows nothing of the tint, so the caller has to make sure the picture is drawn opaque. An
// unnamed sprite counts as the whole rect, and names without a rule here give nothing, which at
// worst hides too little.
std::optional<engine::Rect> VectorIcons::OpaqueCore(std::string_view sprite, const engine::Rect& rect) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return std::nullopt;
    if (sprite.empty()) return rect;
    if (sprite == "panel/rounded") {
        // Between the corners' arcs it spans the whole height; a pixel in from the rim.
        const float inset = PanelRadius(rect) + 1.0f;
        // Too small a panel has no core: at 18 wide the radius is at its minimum of 8, the inset
        // 9, and nothing is left between the corners.
        if (rect.width <= 2.0f * inset || rect.height <= 2.0f) return std::nullopt;
        // A 400 x 200 panel has radius 16 and inset 17, so its core is 366 x 198.
        return engine::Rect{rect.x + inset, rect.y + 1.0f, rect.width - 2.0f * inset, rect.height - 2.0f};
    }
    return std::nullopt;
}

bool VectorIcons::Draw(UiMesh& mesh, std::string_view sprite, const engine::Rect& rect, const Color& tint) {
    // An empty rect adds nothing to the mesh, but the answer still tells whether the name exists,
    // so a collapsed element does not look like one with an unknown sprite.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return Known(sprite);
    if (sprite == "icon/toggle") {
        // No state reaches this function, so the switch is shown on; a caller with a state uses
        // DrawToggle.
        DrawToggle(mesh, rect, tint, true);
        return true;
    }
    if (sprite == "panel/pill") {
        mesh.RoundedRect(rect, std::min(rect.width, rect.height) * 0.5f, tint);
        return true;
    }
    if (sprite == "panel/rounded") {
        // The radius must come from the same function as in OpaqueCore, or the core could reach
        // into the rounded corners.
        mesh.RoundedRect(rect, PanelRadius(rect), tint);
        return true;
    }
    if (sprite == "ui/rounded") {
        mesh.RoundedRect(rect, std::min(rect.width, rect.height) * 0.22f, tint);
        return true;
    }
    if (sprite == "ui/circle") {
        mesh.Ellipse(rect.center(), rect.size() * 0.5f, tint);
        return true;
    }
    if (sprite == "ui/panel") {
        // A soft drop shadow under a rounded card.
        const float r = std::min(24.0f, std::min(rect.width, rect.height) * 0.1f);
        const engine::Rect shadow{rect.x, rect.y - 6.0f, rect.width, rect.height};
        // Added before the card, which then covers all of it but the strip sticking out 6 units
        // below.
        mesh.RoundedRect(shadow, r, Color{0.0f, 0.0f, 0.0f, 0.25f * tint.a});
        mesh.RoundedRect(rect, r, tint);
        return true;
    }
    const auto& icons = Icons();
    const auto it = icons.find(sprite);
    if (it == icons.end()) return false;
    const float size = std::min(rect.width, rect.height);
    // Centres the square: a 200 x 100 rect gives size 100 and an origin 50 in from the left.
    const Vector2 origin{rect.x + (rect.width - size) * 0.5f, rect.y + (rect.height - size) * 0.5f};
    it->second(Pen{mesh, origin, size, tint});
    return true;
}

bool VectorIcons::Known(std::string_view sprite) {
    if (Icons().contains(sprite)) return true;
    return std::any_of(std::begin(SHAPES), std::end(SHAPES), [&](const char* s) { return sprite == s; });
}

const std::vector<std::string>& VectorIcons::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, fn] : Icons()) n.push_back(name);
        // Icons come first, in the map's sorted order, then the shapes as listed. Built once, so
        // the returned reference stays valid.
        n.insert(n.end(), std::begin(SHAPES), std::end(SHAPES));
        return n;
    }();
    return names;
}

}  // namespace desktop
