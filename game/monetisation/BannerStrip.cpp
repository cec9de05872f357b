/*
 * Works out the controls' positions and the camera's lens shift anew each frame from saved base
 * positions, so shifts never add up.
 */
#include "game/monetisation/BannerStrip.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/UiCanvas_Banner.h"

bool BannerStrip::BannerShows() {
    if (engine::Services::application().isAndroid()) return true;
    return UiCanvas_Banner::instance && UiCanvas_Banner::instance->IsShown();
}

void BannerStrip::LateUpdate() {
    // The first frame with controls saves their positions before any shift is applied. A null
    // control gets a zero entry, so both lists keep the same indices.
    if (withBanner_.size() != controls.size()) {
        withBanner_.clear();
        for (const engine::RectTransform* c : controls) withBanner_.push_back(c ? c->anchoredPosition : engine::Vector2{0.0f});
    }
    given_ = !BannerShows();
    const float strip = given_ ? UiCanvas_Banner::HEIGHT : 0.0f;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i]) controls[i]->anchoredPosition = withBanner_[i] - engine::Vector2{0.0f, strip};
    if (!fieldCamera) return;
    // The strip in screen pixels, as the canvas under the controls scales it.
    const engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The shift is a fraction of the screen height: a strip of 60 at scale 2 on 1200 pixels gives
    // -0.1. The max avoids division by zero.
    fieldCamera->lensShift.y = -strip * scale / static_cast<float>(std::max(1, engine::Screen::height()));
}

void BannerStrip::Describe(nlohmann::json& out) const { out["stripGivenToTheField"] = given_; }
