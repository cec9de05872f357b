/*
 * Reports a label's string, font size and own colour, before any canvas group fading, as JSON.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::Describe(nlohmann::json& out) const {
    out["text"] = text;
    out["fontSize"] = fontSize;
    out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace engine
