#pragma once
// A picture of the UI. `sprite` names a vector icon the shell draws ("icon/bomb"); an empty name
// is a plain rectangle of `color`. A Filled image shows only `fillAmount` (0..1) of itself, cut by
// `fillMethod` (cool-down rings are Radial360 from the top, clockwise).
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where the fill starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::string spriteName) { sprite = std::move(spriteName); }

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = static_cast<int>(FillOrigin::Top);
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // read through ClampedFill: values outside 0..1 draw as the nearest end
    bool preserveAspect = false;

    float ClampedFill() const;
    void SetFillAmount(float amount);  // clamps

    void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
