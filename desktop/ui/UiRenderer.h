#pragma once
// Draws the engine's UI model over the 3D frame: every active canvas layer back to front, each
// element as its components say (Image: plain rect, vector icon by sprite name, fill amount;
// Text: FreeType glyphs; RawImage: a render texture; Button/Toggle: normal, pressed and disabled looks), with canvas-group
// opacity and the canvas scaler applied, scroll views clipped to their viewport.
//
// The main loop calls Prepare before the 3D pass and Draw once per frame after it, with the GL
// context current. GL state the renderer changes (program, buffers, blending, depth, culling,
// scissor, viewport, texture unit 0) is put back before Draw returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/gfx/TargetRegion.h"
#include "engine/ui/Rect.h"

namespace desktop {

class FontSet;
class UiMesh;

class UiRenderer {
public:
    // Uses FontSet::Default() unless given a set.
    explicit UiRenderer(std::shared_ptr<FontSet> fonts = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Where the picture of a render texture is, by its id (empty: none yet); RawImages draw from
    // it. Without a source, or while it answers empty, a RawImage draws nothing.
    using TextureSource = std::function<TargetRegion(std::uint64_t id)>;
    void SetTextureSource(TextureSource source);

    // Lays out this frame's UI ahead of the 3D pass, so that pass can leave out what the UI
    // hides (Hidden); the next Draw draws it. Without it Draw lays the frame out itself.
    void Prepare();
    // Of the frame Prepare laid out: screen rects the UI paints over in full colour.
    const std::vector<engine::Rect>& Hidden() const;
    // GL objects are made on the first Draw or WarmUp; false (logged) when they could not be.
    void Draw(int drawableW, int drawableH);
    // Makes the GL objects and draws a dot each of a solid shape, of text and of a picture into
    // the back buffer, so the first frame with UI finds the shader code the software renderer
    // makes for them ready; the next frame's clear wipes the dots.
    void WarmUp(int drawableW, int drawableH);

private:
    struct Impl;
    void Submit(const UiMesh& mesh, int drawableW, int drawableH);
    std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
