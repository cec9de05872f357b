/*
 * Colours the stars and routes the confirm press. RateStar remembers whether a low rating was
 * chosen, and ButtonRate then shows the thanks panel or hides the dialog and turns to the store
 * page. Both routes end in NotRate, which saves the flag at once.
 */
#include "game/frontend/Rate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/foundation/GamePrefs.h"

void Rate::Start() {
    for (engine::Image* star : rateStars)
        if (star) star->color = engine::Color::Black();
}

void Rate::RateStar(int rate) {
    // Every star is set again, so lowering a rating also darkens stars: a rate of 3 lights indices
    // 0 to 2.
    for (std::size_t i = 0; i < rateStars.size(); ++i)
        if (rateStars[i])
            rateStars[i]->color = static_cast<int>(i) < rate ? engine::Color::White() : engine::Color::Black();
    // Deliberately sticky: once four or fewer was chosen, a later five still thanks.
    if (rate <= 4) activeThanks = true;
}

void Rate::ButtonRate() {
    // Still false when no star was chosen, so that press takes the store route.
    if (activeThanks) {
        if (rateThanks) rateThanks->SetActive(true);
    } else {
        gameObject().SetActive(false);
        if (storeUrl.empty()) engine::Log::Info("Rate: 没有商店页面 / no store page to open");
        else engine::Services::application().OpenURL(storeUrl);
    }
    NotRate();
}

void Rate::NotRate() {
    engine::Prefs::SetInt(GamePrefs::ONE_TIME_RATE, 0);
    engine::Prefs::Save();
}
