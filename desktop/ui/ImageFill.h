#pragma once
// The part of an Image that a Filled image shows: convex regions (in the rect's coordinates)
// that together cover `fillAmount` of it, cut by the fill method and origin as the common engines
// cut them. Radial fills turn about the rect's centre (360), an edge's midpoint (180) or a corner
// (90); a cool-down ring is Radial360 from the top, clockwise.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace desktop {

class ImageFill {
public:
    // Empty for nothing shown; a single region equal to the rect for a full image.
    static std::vector<std::vector<engine::Vector2>> Regions(const engine::Rect& rect, engine::FillMethod method,
                                                             int origin, bool clockwise, float amount);
};

}  // namespace desktop
