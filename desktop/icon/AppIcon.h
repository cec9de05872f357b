#pragma once
// The application icon, drawn by code like the rest of the art: a rounded numbered cube seen a
// little from above, in the colour of the game's 2048 cube, with its number on the front face.
#include "desktop/gfx/Screenshot.h"

namespace desktop {

class AppIcon {
public:
    // A square RGBA image of `size` pixels (transparent outside the cube).
    static FramePixels Render(int size);
};

}  // namespace desktop
