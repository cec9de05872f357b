#pragma once
// A picture of the UI that shows a render texture (a camera's live view), tinted by `color`.
// `uvRect` is the part of the texture shown, in 0..1 texture coordinates with the origin at the
// bottom-left. Without a texture nothing is drawn.
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class RawImage : public Graphic {
public:
    RenderTexturePtr texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
