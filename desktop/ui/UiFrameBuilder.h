#pragma once
// Turns the engine's UI model into the triangles of one frame, without touching GL, so that what
// the player sees can be tested headless. Per element, from DrawOrder (back to front):
//   Image  plain rect (no sprite), vector picture by sprite name, Filled images cut to fillAmount;
//          an unknown sprite draws as a plain rect (logged once per name)
//   Text   FreeType glyphs from the atlas, wrapped and aligned in the rect, at the canvas scale
//   RawImage  its render texture over the rect, in a batch of its own (none without a texture)
//   Button, Toggle  their subtree tinted: pressed darker, not interactable greyed and half faded
//   CanvasGroup     alpha multiplied down the subtree (through Graphic::EffectiveColor)
//   ScrollRect      descendants clipped to the viewport
//   rotation        an element's z rotation turns it and its children about its pivot
// A modal backdrop is an Image without a sprite in a translucent colour; it draws as any other.
// What an opaque picture (a plain rect, a rounded panel) drawn later hides of a plain rect is cut
// out of that rect, so hidden pixels are not shaded twice.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/text/GlyphAtlas.h"
#include "desktop/ui/UiMesh.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace desktop {

class UiFrameBuilder {
public:
    // Unity's default colour tints of a control.
    static constexpr float PRESSED_TINT = 0.78f;
    static constexpr float DISABLED_TINT = 0.78f;
    static constexpr float DISABLED_ALPHA = 0.5f;

    UiFrameBuilder(GlyphAtlas& atlas, const Font* font) : atlas_(atlas), font_(font) {}

    // The whole UI of the running scene into `mesh` (cleared first).
    void Build(UiMesh& mesh);
    // Characters of the last frame the font could not draw (left out, never boxes).
    int missingGlyphs() const { return missingGlyphs_; }
    // Rects of the last frame (screen pixels) where an unturned picture is drawn in its full
    // colour: whatever lies under one there, the 3D frame included, never shows.
    const std::vector<engine::Rect>& covers() const { return covers_; }

private:
    struct ElementState {
        UiMesh::Affine transform;
        std::optional<engine::Rect> clip;
        engine::Color tint = engine::Color::White();
    };
    // A plain rect (six vertices from `first`) and the covers drawn after it, from `coversFrom`.
    struct Plain {
        std::size_t first;
        engine::Rect rect;
        std::size_t coversFrom;
    };
    const ElementState& StateOf(const engine::GameObject& object);
    void BuildOnce(UiMesh& mesh);
    void CutHidden(UiMesh& mesh);
    void DrawImage(UiMesh& mesh, const engine::Image& image, const engine::Rect& rect, const engine::Color& color);
    void DrawText(UiMesh& mesh, const engine::Text& text, const engine::GameObject& object, const engine::Rect& rect,
                  const engine::Color& color);

    GlyphAtlas& atlas_;
    const Font* font_;
    std::unordered_map<const engine::GameObject*, ElementState> states_;
    std::vector<Plain> plains_;
    std::vector<engine::Rect> covers_;  // what opaque pictures hide, in the order drawn
    std::set<std::string> warnedSprites_;
    int missingGlyphs_ = 0;
};

}  // namespace desktop
