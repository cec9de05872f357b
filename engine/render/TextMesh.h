#pragma once
// A 3D text label drawn in the plane of its object (x right, y up, facing -z); its own Transform
// places it on a face. The shell renders it with the game's font, CJK included.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

// TextAnchor is the UI's (engine/ui/Text.h): one enum, so a file may use labels of both kinds.

// How the shell draws a label's text: as written, or, for a count a player reads at a glance, as
// that many dots (a text that is not a whole number from 1 to 15 is drawn as written).
enum class LabelStyle { Text, Tally };

class TextMesh : public Component {
public:
    std::string text;             // UTF-8
    Color color = Color::White();
    float characterSize = 0.1f;   // world height of a line at fontSize 0 (the shell's default size)
    int fontSize = 0;             // 0: default; larger values draw larger, as characterSize × fontSize / 32
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool bold = true;
    float lineSpacing = 1.0f;
    bool overlay = false;         // drawn in front of the whole scene, facing the camera, with a soft
                                  // shadow (floating labels), instead of in it (numbers on faces)
    LabelStyle style = LabelStyle::Text;
    float maxWidth = 0.0f;        // widest the text may be, in its object's units: longer text is drawn
                                  // smaller to fit (0: no limit)

    // World height of one line before any fitting to maxWidth, in its object's units.
    float LineHeight() const { return characterSize * (fontSize > 0 ? static_cast<float>(fontSize) / 32.0f : 1.0f); }

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
