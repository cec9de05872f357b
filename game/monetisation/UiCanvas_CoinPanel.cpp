/*
 * Builds the coin dialog once and trades a rewarded video for coins. Showing it replaces the
 * banner with the large native advertisement; closing it reverses that. A claim ends in the same
 * close path, after the coins are credited.
 */
#include "game/monetisation/UiCanvas_CoinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "game/foundation/EventManager.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/progression/KestroTool.h"
#include "game/ui/UiLayout.h"

UiCanvas_CoinPanel& UiCanvas_CoinPanel::Create() {
    if (instance) return *instance;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_CoinPanel", RewardDialogs::SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    const UiLayout layout = UiLayout::Load("Dialogs");
    // The text and the payout both use REWARD_COINS, so the amount shown is the amount paid.
    layout.BuildInto("CoinPanel", root, {{"coins", std::to_string(REWARD_COINS)}});
    // Added after the layout, because Awake looks up both buttons in it.
    auto& dialog = root.AddComponent<UiCanvas_CoinPanel>();
    engine::Runtime::Current().EndConstruction();
    return dialog;
}

void UiCanvas_CoinPanel::Awake() {
    instance = this;
    BtnClose = ButtonAt("Panel/AD/Panel/Close");
    BtnClaim = ButtonAt("Panel/AD/Panel/Btn");
    UiCanvas_::Awake();
}

void UiCanvas_CoinPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
    UiCanvas_::OnDestroy();
}

void UiCanvas_CoinPanel::BindButtons() {
    if (BtnClose) BtnClose->onClick.AddListener([this] { OnClickClose(); });
    if (BtnClaim) BtnClaim->onClick.AddListener([this] { OnClickClaim(); });
}

void UiCanvas_CoinPanel::OnShow() {
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBanner();
    sdk->ShowBigNative();
    sdk->ShowInters();
}

void UiCanvas_CoinPanel::OnClickClose() {
    SDKManager::Instance()->HidenBigNative();
    // ShowBAnner answers this event with a new banner request, making up for the HidenBanner call
    // in OnShow.
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowBanner);
    Hide();
}

void UiCanvas_CoinPanel::OnClickClaim() {
    // The video may outlast the dialog, so the callback holds a Ref to test instead of a bare
    // this.
    engine::Ref<UiCanvas_CoinPanel> self(*this);
    SDKManager::Instance()->ShowRewardVideo("coin panel", [self] {
        // Credited before self is tested: the 500 coins are paid even if the dialog has gone, and
        // only the closing is skipped.
        KestroTool::GetCoins(REWARD_COINS);
        if (self) self->OnClickClose();
    }, &gameObject());
}
