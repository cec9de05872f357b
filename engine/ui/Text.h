#pragma once
// A text label of the UI. UTF-8; the shell lays it out inside the element's rect with a font that
// covers CJK. Labels do not take pointer hits unless raycastTarget is set.
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string initial) : Text() { text = std::move(initial); }

    std::string text;
    int fontSize = 32;  // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
