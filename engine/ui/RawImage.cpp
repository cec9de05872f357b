/*
 * Reports a raw image's texture, shown part and tint as JSON.
 */
#include "engine/ui/RawImage.h"

#include <nlohmann/json.hpp>

namespace engine {

void RawImage::Describe(nlohmann::json& out) const {
    // The key is written either way, as null when no texture is set.
    if (texture)
        texture->Describe(out["texture"]);
    else
        out["texture"] = nullptr;
    out["uvRect"] = {uvRect.x, uvRect.y, uvRect.width, uvRect.height};
    out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace engine
