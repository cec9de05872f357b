#pragma once
// The pictures of the UI, drawn from code by sprite name. Icons ("icon/…") keep their shape in
// the largest square centred in the element's rect and carry their own colours, multiplied by the
// Image's colour as a sprite would be; shapes ("ui/…") fill the rect in the Image's colour.
//
//   icon/bomb icon/heart icon/tornado icon/coin icon/wave icon/play icon/home icon/restart
//   icon/close icon/check icon/star icon/sound icon/sound_on icon/sound_off icon/music icon/ring
//   icon/lock icon/settings icon/badge (a disc in the Image's colour) icon/hand (a pointing hand,
//   its fingertip at (0.42, 0.95) of the square, y up: the game pivots the picture there)
//   ui/rounded ui/circle ui/panel panel/rounded panel/pill
//   icon/toggle: a switch in the Image's colour; on a Toggle it shows the Toggle's state
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/ui/UiMesh.h"

namespace desktop {

class VectorIcons {
public:
    // False, drawing nothing, for a name it does not know.
    static bool Draw(UiMesh& mesh, std::string_view sprite, const engine::Rect& rect, const engine::Color& tint);
    // The switch of "icon/toggle": knob right on the tint when on, left on grey when off.
    static void DrawToggle(UiMesh& mesh, const engine::Rect& rect, const engine::Color& tint, bool on);
    static bool Known(std::string_view sprite);
    // A rect inside `rect` that the picture covers in its full colour (no rim), for a picture
    // drawn opaque: what it hides of what lies under it. Empty for pictures without one.
    static std::optional<engine::Rect> OpaqueCore(std::string_view sprite, const engine::Rect& rect);
    static const std::vector<std::string>& Names();
};

}  // namespace desktop
