#include "desktop/ui/UiFrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "desktop/text/TextLayout.h"
#include "desktop/ui/ImageFill.h"
#include "desktop/ui/VectorIcons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/UILayout.h"

namespace desktop {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// No value in `a` means unclipped, so the result is just `b`. Rects that do not meet give a size
// of zero, not "no clip": 0..100 with 150..200 gives width 0, and BuildOnce then skips the
// element.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The z turn of a UI element, radians counter-clockwise.
float ZTurn(const engine::Quaternion& q) { return 2.0f * std::atan2(q.z, q.w); }

Color ControlTint(const engine::Selectable& s) {
    // Tested before pressed(), so a control that is both shows as disabled.
    if (!s.IsInteractable())
        return {UiFrameBuilder::DISABLED_TINT, UiFrameBuilder::DISABLED_TINT, UiFrameBuilder::DISABLED_TINT,
                UiFrameBuilder::DISABLED_ALPHA};
    if (s.pressed()) return {UiFrameBuilder::PRESSED_TINT, UiFrameBuilder::PRESSED_TINT, UiFrameBuilder::PRESSED_TINT, 1.0f};
    return Color::White();
}

}  // namespace

// Parents come before children in the draw order, so each element's state is its parent's
// refined by its own components; a parent in another layer is resolved on demand.
const UiFrameBuilder::ElementState& UiFrameBuilder::StateOf(const GameObject& object) {
    if (auto it = states_.find(&object); it != states_.end()) return it->second;
    ElementState state;
    const engine::Transform* parent = object.transform().parent();
    // A root canvas starts from a fresh state: it inherits nothing from its parent objects, and
    // its own rotation is ignored below.
    const bool isRoot = object.GetComponent<engine::Canvas>() && object.GetComponent<engine::Canvas>()->isRootCanvas();
    if (parent && !isRoot) {
        const GameObject& p = parent->gameObject();
        // This copies the parent's state, which already holds everything from further up; the
        // recursion ends at a root canvas, a parentless object or a cached entry.
        state = StateOf(p);
        // Everything inside a scroll view is cut to its view (the viewport, or its own rect);
        // clipping the viewport to itself is harmless.
        if (const auto* scroll = p.GetComponent<engine::ScrollRect>(); scroll && scroll->enabled()) {
            const engine::RectTransform* view = scroll->viewport.get();
            // The ScrollRect is read from the parent, so the cut applies to the children and their
            // descendants but not to the scroll view's own graphics. Nested scroll views narrow
            // the clip further.
            state.clip = Intersect(state.clip, view ? view->ScreenRect() : engine::ui_detail::ScreenRectOf(p));
        }
    }
    for (const engine::Selectable* s : object.GetComponents<engine::Selectable>()) {
        if (s->enabled()) {
            // Tints multiply down the tree: a pressed control inside another pressed one gets 0.78
            // * 0.78, about 0.61. Only the first enabled Selectable of an object counts.
            state.tint = Multiply(state.tint, ControlTint(*s));
            break;
        }
    }
    const float turn = ZTurn(object.transform().localRotation());
    if (std::abs(turn) > 1e-5f && !isRoot) {
        const Rect r = engine::ui_detail::ScreenRectOf(object);
        Vector2 pivot = r.center();
        // The pivot is a fraction of the rect: for x from 100 to 300, a pivot of 0.5 turns about x
        // = 200.
        if (const auto* rt = object.GetComponent<engine::RectTransform>()) pivot = r.min() + r.size() * rt->pivot;
        // The element's own turn comes first and the inherited transform follows, so a child turns
        // about its own pivot and is then carried along by its parent.
        state.transform = UiMesh::Affine::RotationAbout(pivot, turn).Then(state.transform);
    }
    // References into an unordered_map stay valid when other entries are added, so a caller may
    // hold the result while more states are resolved, until BuildOnce clears the map.
    return states_[&object] = state;
}

void UiFrameBuilder::Build(UiMesh& mesh) {
    // Taken before the pass, since Get can wipe the atlas at any character measured or drawn.
    const std::uint64_t generation = atlas_.generation();
    BuildOnce(mesh);
    // The atlas ran full and was wiped while laying out: glyphs taken before are stale.
    if (atlas_.generation() != generation) BuildOnce(mesh);
}

namespace {

// Pieces of `r` outside `hole`.
void Subtract(std::vector<Rect>& pieces, const Rect& hole) {
    std::vector<Rect> out;
    for (const Rect& p : pieces) {
        const float x0 = std::max(p.xMin(), hole.xMin()), x1 = std::min(p.xMax(), hole.xMax());
        const float y0 = std::max(p.yMin(), hole.yMin()), y1 = std::min(p.yMax(), hole.yMax());
        if (x1 <= x0 || y1 <= y0) {
            out.push_back(p);
            continue;
        }
        if (y0 > p.yMin()) out.push_back({p.xMin(), p.yMin(), p.width, y0 - p.yMin()});
        if (y1 < p.yMax()) out.push_back({p.xMin(), y1, p.width, p.yMax() - y1});
        if (x0 > p.xMin()) out.push_back({p.xMin(), y0, x0 - p.xMin(), y1 - y0});
        if (x1 < p.xMax()) out.push_back({x1, y0, p.xMax() - x1, y1 - y0});
    }
    pieces = std::move(out);
}

}  // namespace

// What an opaque element drawn later hides of a plain rect drawn before it is cut out of that
// rect: a software renderer pays for every blended pixel, and a dialog's backdrop under its card
// or a list's background under its rows would be shaded only to be painted over.
void UiFrameBuilder::CutHidden(UiMesh& mesh) {
    std::vector<UiMesh::RectCut> cuts;
    for (const Plain& plain : plains_) {
        std::vector<Rect> pieces{plain.rect};
        bool cut = false;
        for (std::size_t c = plain.coversFrom; c < covers_.size(); ++c) {
            const Rect& hole = covers_[c];
            if (hole.xMax() <= plain.rect.xMin() || hole.xMin() >= plain.rect.xMax() || hole.yMax() <= plain.rect.yMin() ||
                hole.yMin() >= plain.rect.yMax())
                continue;
            Subtract(pieces, hole);
            cut = true;
        }
        if (cut) cuts.push_back({plain.first, std::move(pieces)});
    }
    mesh.CutRects(cuts);
}

void UiFrameBuilder::BuildOnce(UiMesh& mesh) {
    mesh.Clear();
    states_.clear();
    plains_.clear();
    covers_.clear();
    missingGlyphs_ = 0;
    for (GameObject* object : engine::UI::DrawOrder()) {
        const ElementState& state = StateOf(*object);
        bool hasGraphic = false;
        for (const auto& c : object->components()) {
            const auto* g = dynamic_cast<const engine::Graphic*>(c.get());
            if (g && g->enabled() && !g->isDestroyed()) hasGraphic = true;
        }
        if (!hasGraphic) continue;
        if (state.clip && (state.clip->width <= 0.0f || state.clip->height <= 0.0f)) continue;
        const Rect rect = engine::ui_detail::ScreenRectOf(*object);
        // A broken layout (a NaN from a tween or a division by a zero size) draws nothing rather
        // than stray triangles across the screen.
        if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
            continue;
        mesh.SetClip(state.clip);
        mesh.SetTransform(state.transform);
        for (const auto& c : object->components()) {
            if (!c->enabled() || c->isDestroyed()) continue;
            if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
                const Color color = Multiply(image->EffectiveColor(), state.tint);
                if (color.a <= 0.0f) continue;
                const std::size_t first = mesh.vertices().size();
                DrawImage(mesh, *image, rect, color);
                // Plain rects and opaque covers, for CutHidden; only where nothing turns them.
                const bool whole = image->type != engine::ImageType::Filled || image->ClampedFill() >= 1.0f;
                if (!whole || !state.transform.IsIdentity()) continue;
                if (color.a >= 1.0f)
                    if (std::optional<Rect> core = VectorIcons::OpaqueCore(image->sprite, rect)) {
                        if (state.clip) core = Intersect(state.clip, *core);
                        if (core->width > 0.0f && core->height > 0.0f) covers_.push_back(*core);
                    }
                // Hidden only by what comes after it, never by itself.
                if (image->sprite.empty() && mesh.vertices().size() == first + 6) plains_.push_back({first, rect, covers_.size()});
            } else if (const auto* text = dynamic_cast<const engine::Text*>(c.get())) {
                const Color color = Multiply(text->EffectiveColor(), state.tint);
                if (color.a > 0.0f) DrawText(mesh, *text, *object, rect, color);
            } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(c.get()); raw && raw->texture) {
                const Color color = Multiply(raw->EffectiveColor(), state.tint);
                if (color.a <= 0.0f) continue;
                mesh.SetTexture(raw->texture->id());
                // Texture rows run bottom up, as the camera drew them: the top of the picture is yMax.
                const engine::Rect& uv = raw->uvRect;
                mesh.Glyph(rect, uv.xMin(), uv.yMax(), uv.xMax(), uv.yMin(), color);
                mesh.SetTexture(0);
            }
        }
    }
    mesh.SetTransform({});
    CutHidden(mesh);
}

void UiFrameBuilder::DrawImage(UiMesh& mesh, const engine::Image& image, const Rect& rect, const Color& color) {
    // A Filled image at full amount takes the plain path and needs no cutting.
    const bool filled = image.type == engine::ImageType::Filled && image.ClampedFill() < 1.0f;
    if (filled && image.ClampedFill() <= 0.0f) return;
    // Marks where this image's vertices begin, so that the cut below leaves earlier elements
    // alone; it must be read before anything is drawn.
    const std::size_t start = mesh.vertices().size();
    if (image.sprite.empty()) {
        mesh.Rect(rect, color);
    } else if (const auto* toggle = image.gameObject().GetComponent<engine::Toggle>();
               toggle && image.sprite == "icon/toggle") {
        // The toggle picture depends on isOn, so it needs a Toggle on the same object; without one
        // the name goes through the ordinary lookup.
        VectorIcons::DrawToggle(mesh, rect, color, toggle->isOn());
    } else if (!VectorIcons::Draw(mesh, image.sprite, rect, color)) {
        // insert reports true only for a new name. The set is not cleared between frames,
        // otherwise the warning would repeat on each one.
        if (warnedSprites_.insert(image.sprite).second)
            engine::Log::Warn("ui: no picture named '" + image.sprite + "'; drawn as a plain rect / 未知图片");
        mesh.Rect(rect, color);
    }
    // The picture is first drawn whole and then cut, so one cut serves plain rects, toggles and
    // named pictures alike.
    if (filled)
        mesh.ClipSince(start, ImageFill::Regions(rect, image.fillMethod, image.fillOrigin, image.fillClockwise,
                                                 image.ClampedFill()));
}

void UiFrameBuilder::DrawText(UiMesh& mesh, const engine::Text& text, const GameObject& object, const Rect& rect,
                              const Color& color) {
    if (text.text.empty() || !font_) return;
    float scale = engine::ui_detail::ScaleFactorOf(object);
    // The ratio of screen height to local height gives the scale actually in effect: 60 over 40 is
    // 1.5, so font size 24 is rasterised at 36 pixels. The canvas factor remains for elements
    // without a usable height.
    if (const auto* rt = object.GetComponent<engine::RectTransform>(); rt && rt->rect().height > 0.0f)
        scale = rect.height / rt->rect().height;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)), 1, 256);
    const bool bold = text.bold;
    // Measuring goes through the atlas, so this already rasterises the label's characters, and a
    // wipe can happen here as well as in the loop below.
    const LaidOutText laid = TextLayout::Lay(
        text.text, [&](char32_t c) { return atlas_.Advance(c, pixelSize, bold); }, atlas_.Metrics(pixelSize), rect.width,
        rect.height, text.alignment, true);
    const float inv = 1.0f / static_cast<float>(atlas_.size());
    // Whole pixels keep unrotated glyphs crisp.
    const float ox = std::round(rect.x), oy = std::round(rect.y);
    for (const PlacedGlyph& p : laid.glyphs) {
        // Fetched again instead of being kept from the layout, because a wipe in between would
        // leave such a reference dangling.
        const AtlasGlyph& g = atlas_.Get(p.c, pixelSize, bold);
        // An absent glyph has an advance of 0, so it leaves no gap in the line either.
        if (!g.present) {
            ++missingGlyphs_;
            continue;
        }
        // Characters without ink and glyphs too large for the atlas have no box but keep their
        // advance.
        if (g.width == 0) continue;
        const float x = ox + std::round(p.x) + static_cast<float>(g.bearingX);
        // With oy 100, p.y 20, bearingY 15 and height 18 the box spans 117 to 135, reaching 3
        // pixels below the baseline at 120.
        const float top = oy + std::round(p.y) + static_cast<float>(g.bearingY);
        mesh.Glyph({x, top - static_cast<float>(g.height), static_cast<float>(g.width), static_cast<float>(g.height)},
                   static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv, static_cast<float>(g.x + g.width) * inv,
                   static_cast<float>(g.y + g.height) * inv, color);
    }
}

}  // namespace desktop
