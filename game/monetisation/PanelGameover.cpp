#include "game/monetisation/PanelGameover.h"

#include <nlohmann/json.hpp>

#include "engine/anim/SceneFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameScenes.h"
#include "game/host/SDKManager.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/KestroTool.h"
#include "game/play/ScoreManager.h"

namespace {

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void PanelGameover::Awake() {
    if (btnClaim) btnClaim->onClick.AddListener([this] { OnClickClaimBtn(); });
    if (btnToggle) btnToggle->onClick.AddListener([this] { OnClickToggleBtn(); });
}

void PanelGameover::OnEnable() {
    // Each showing is one finished game's payout (a new field starts the next game in this scene).
    paid_ = std::make_shared<bool>(false);
    opened_ = true;
    // Coins of a chain that ended just before the game are counted before the figure shows.
    if (ScoreManager::instance) ScoreManager::instance->SettleCoins();
    IsSelected = KestroTool::CanToggleCoin();
    if (btnClaim) btnClaim->interactable = true;
    ShowItem(IsSelected);
    ShowFigure();
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBigNative();
    sdk->ShowBigNative();
    sdk->ShowInters();
}

void PanelGameover::OnDisable() {
    // Uses Existing() and tests it for null, so the panel can be disabled when there is no
    // manager.
    if (SDKManager* sdk = SDKManager::Existing()) sdk->HidenBigNative();
}

void PanelGameover::LateUpdate() {
    if (opened_ && !*paid_) ShowFigure();
}

void PanelGameover::ShowFigure() {
    const std::string figure = std::to_string(KestroTool::TotalCoins);
    if (TxtCoin && TxtCoin->text != figure) TxtCoin->text = figure;
}

void PanelGameover::ShowItem(bool isseclected) {
    SetShown(mObjSign, isseclected);
    SetShown(ObjDouble, isseclected);
    SetShown(ObjNormal, !isseclected);
}

void PanelGameover::OnClickToggleBtn() {
    IsSelected = !IsSelected;
    ShowItem(IsSelected);
}

// Static, and given the flag by the caller, so it works without a living panel. The flag is set
// before the coins are credited, so a second call with the same flag gets false.
bool PanelGameover::Pay(const std::shared_ptr<bool>& paid, int amount, const char* logLine) {
    if (*paid) {
        engine::Log::Warn("PanelGameover: this game's coins are paid already");
        return false;
    }
    *paid = true;
    // GetCoins stores and saves the balance in one write: a crash either paid or did not.
    KestroTool::GetCoins(amount);
    engine::Log::Info(logLine);
    return true;
}

bool PanelGameover::PayPlain() {
    if (!Pay(paid_, KestroTool::TotalCoins, "普通获取金币")) return false;
    KestroTool::TotalCoins = 0;
    return true;
}

void PanelGameover::OnClickClaimBtn() {
    if (*paid_) return;
    if (!IsSelected) {
        if (PayPlain()) {
            if (btnClaim) btnClaim->interactable = false;
            OnClickRestart();
        }
        return;
    }
    // The figure on the card when the player chose: time stands still behind the video.
    const int coins = KestroTool::TotalCoins;
    engine::Ref<PanelGameover> self(*this);
    std::shared_ptr<bool> paid = paid_;
    SDKManager::Instance()->ShowRewardVideo("game over double", [self, paid, coins] {
        // Paid even when the scene went while the video played: the player watched it.
        if (!Pay(paid, 2 * coins, "获取金币") || !self) return;
        // The tally is this game's only while the panel lives; a later scene has its own.
        KestroTool::TotalCoins = 0;
        if (self->btnClaim) self->btnClaim->interactable = false;
        self->OnClickRestart();
    }, &gameObject());
}

void PanelGameover::PayOnLeave() {
    if (!opened_ || *paid_) return;
    if (PayPlain() && btnClaim) btnClaim->interactable = false;
}

void PanelGameover::OnClickRestart() {
    KestroTool::ResetAchievement();
    if (SoundManagerRef) SoundManagerRef->PlayButtonTapSound();
    engine::Prefs::SetInt(GamePrefs::FIRST_TIME, 1);
    // Saved before the fade begins, so the flag is stored before the next scene loads.
    engine::Prefs::Save();
    engine::SceneFader::FadeAndLoad(GameScenes::GAMEPLAY_SCENE_MAIN, engine::Color::White());
}

void PanelGameover::Describe(nlohmann::json& out) const {
    out["IsSelected"] = IsSelected;
    out["paid"] = *paid_;
}
