/*
 * Decides from the stored claim count and last claim date how one day tile looks. Awake finds the
 * button and the "Get" child that OnEnable then switches on or off. Nothing here redraws a tile
 * that stays enabled, so a claim changes its look at the next enable.
 */
#include "game/progression/SignItem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/SignManager.h"

void SignItem::Awake() {
    btn = gameObject().GetComponent<engine::Button>();
    if (engine::Transform* get = gameObject().transform().Find("Get")) objGet = &get->gameObject();
}

void SignItem::OnEnable() {
    const int count = engine::Prefs::GetInt(SignManager::SignNumPrefs, 0);
    // The next day lights up while its claim is open (decided from the stored last claim, so a
    // tile needs no panel of its own).
    const bool next = Index == count + 1 && SignManager::IsClaimOpen(engine::Clock::Now());
    // With 3 claims stored and a claim open, tiles 1 to 3 are claimed, 4 is today and 5 to 7 come
    // later; while no claim is open, tile 4 counts as later too.
    if (Index <= count || next) ShowSign();
    else HidenSign();
    look_ = Index <= count ? Look::Claimed : next ? Look::Today : Look::Later;
    ShowLook();
}

bool SignItem::isLit() const { return objGet && objGet->activeSelf(); }

void SignItem::ShowSign() {
    if (btn) btn->interactable = true;
    if (objGet) objGet->SetActive(true);
}

void SignItem::HidenSign() {
    if (objGet) objGet->SetActive(false);
    if (btn) btn->interactable = false;
}

void SignItem::ShowLook() {
    if (face) face->color = look_ == Look::Claimed ? CLAIMED_FACE : look_ == Look::Today ? TODAY_FACE : LATER_FACE;
    if (objClaimed) objClaimed->SetActive(look_ == Look::Claimed);
    if (objToday) objToday->SetActive(look_ == Look::Today);
}

void SignItem::Describe(nlohmann::json& out) const {
    out["Index"] = Index;
    out["look"] = look_ == Look::Claimed ? "claimed" : look_ == Look::Today ? "today" : "later";
}
