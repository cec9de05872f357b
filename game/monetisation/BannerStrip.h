#pragma once
// The strip along the bottom of the gameplay screen that a banner advertisement takes. While a
// banner shows (the desktop's simulated one, or on Android, where the host draws its own and the
// strip is always kept), the field and the controls below it stand above the strip; while none
// shows, the strip is the field's: the view is drawn lower by the strip's height (a lens shift
// of the field's camera) and the controls under the field move down with it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class BannerStrip : public engine::Behaviour {
public:
    engine::Camera* fieldCamera = nullptr;
    // Controls under the field, laid out for a banner below them.
    std::vector<engine::RectTransform*> controls;

    // Whether a banner takes the strip now.
    static bool BannerShows();

    // Each frame after every Update, so a banner opened or closed this frame is drawn right.
    void LateUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    bool given_ = false;  // the strip is the field's
    std::vector<engine::Vector2> withBanner_;  // the controls' positions above a banner
};
