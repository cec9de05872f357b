/*
 * Writes a label's text, RGBA colour and style name to JSON, leaving its layout fields out.
 */
#include "engine/render/TextMesh.h"

#include <nlohmann/json.hpp>

namespace engine {

void TextMesh::Describe(nlohmann::json& out) const {
    out["text"] = text;
    out["color"] = {color.r, color.g, color.b, color.a};
    out["style"] = style == LabelStyle::Tally ? "tally" : "text";
}

}  // namespace engine
