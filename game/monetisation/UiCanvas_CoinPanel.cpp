#include "game/monetisation/UiCanvas_CoinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "game/foundation/EventManager.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/DialogLayout.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/progression/KestroTool.h"

UiCanvas_CoinPanel& UiCanvas_CoinPanel::Create() {
    if (instance) return *instance;
    using namespace DialogLayout;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_CoinPanel", RewardDialogs::SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    engine::GameObject& panel = Backdrop("Panel", root);
    engine::GameObject& ad = Card("AD", panel, {600.0f, 640.0f});
    engine::GameObject& inner = Backdrop("Panel", ad, 0.0f);
    Label("Title", inner, "免费金币", {0.0f, 230.0f}, {540.0f, 80.0f}, 52, DARK, true);
    Picture("CoinIcon", inner, "icon/coin", {0.0f, 70.0f}, {160.0f, 160.0f}, GOLD);
    Label("Amount", inner, "+" + std::to_string(REWARD_COINS), {0.0f, -60.0f}, {400.0f, 70.0f}, 56, GOLD, true);
    PushButton("Btn", inner, "panel/rounded", "观看视频领取", {0.0f, -200.0f}, {420.0f, 96.0f}, GREEN);
    PushButton("Close", inner, "icon/close", "", {250.0f, 270.0f}, {72.0f, 72.0f}, DARK);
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
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowBanner);
    Hide();
}

void UiCanvas_CoinPanel::OnClickClaim() {
    engine::Ref<UiCanvas_CoinPanel> self(*this);
    SDKManager::Instance()->ShowRewardVideo("coin panel", [self] {
        KestroTool::GetCoins(REWARD_COINS);
        if (self) self->OnClickClose();
    }, &gameObject());
}
