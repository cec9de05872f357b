/*
 * Offers a random power-up and pays it out once a reward video succeeds. Create builds the canvas,
 * and Awake finds the buttons and the picture in it. Each OnShow draws a new prize into
 * randomIndex, which both the picture and a later claim read. Closing and a paid claim both end in
 * OnClickClose, so the native advertisement opened by OnShow is hidden either way.
 */
#include "game/monetisation/UiCanvas_PropPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/foundation/EventManager.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/progression/KestroTool.h"
#include "game/ui/UiLayout.h"

UiCanvas_PropPanel& UiCanvas_PropPanel::Create() {
    if (instance) return *instance;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_PropPanel", RewardDialogs::SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    const UiLayout layout = UiLayout::Load("Dialogs");
    // The amount in the layout comes from the constant that OnClickClaim pays, so the text and the
    // reward agree.
    layout.BuildInto("PropPanel", root, {{"units", std::to_string(REWARD_UNITS)}});
    auto& dialog = root.AddComponent<UiCanvas_PropPanel>();
    engine::Runtime::Current().EndConstruction();
    return dialog;
}

void UiCanvas_PropPanel::Awake() {
    instance = this;
    BtnClose = ButtonAt("Panel/AD/Panel/Close");
    BtnClaim = ButtonAt("Panel/AD/Panel/Btn");
    if (engine::Transform* t = gameObject().transform().Find("Panel/AD/Panel/PropImage"))
        img = t->gameObject().GetComponent<engine::Image>();
    UiCanvas_::Awake();
}

void UiCanvas_PropPanel::OnDestroy() {
    // Cleared only by the registered dialog, so a late teardown cannot erase a newer one.
    if (instance == this) instance = nullptr;
    UiCanvas_::OnDestroy();
}

void UiCanvas_PropPanel::BindButtons() {
    if (BtnClose) BtnClose->onClick.AddListener([this] { OnClickClose(); });
    if (BtnClaim) BtnClaim->onClick.AddListener([this] { OnClickClaim(); });
}

void UiCanvas_PropPanel::OnShow() {
    SetImg();
    SDKManager* sdk = SDKManager::Instance();
    sdk->ShowBigNative();
    sdk->ShowInters();
}

void UiCanvas_PropPanel::SetImg() {
    // Drawn before the picture is checked: a layout without the image still has a prize to claim.
    randomIndex = engine::Random::Range(0, 3);
    if (!img) return;
    img->sprite = randomIndex == 0 ? bombSprite : randomIndex == 1 ? heartSprite : TomatoSprite;
}

// Leaves ADTime alone: closing without a completed claim starts no cool-down.
void UiCanvas_PropPanel::OnClickClose() {
    SDKManager::Instance()->HidenBigNative();
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowBanner);
    Hide();
}

void UiCanvas_PropPanel::OnClickClaim() {
    engine::Ref<UiCanvas_PropPanel> self(*this);
    // The power-up shown when the video was asked for, whatever the dialog shows by the time it ends.
    const int picked = randomIndex;
    // The reward and the cool-down do not depend on the dialog; self is tested only for closing
    // it, as it may be gone when the video ends. With picked at 1, for example, AddHearth receives
    // 2 units and ADTime becomes 300.
    SDKManager::Instance()->ShowRewardVideo("prop panel", [self, picked] {
        if (picked == 0) KestroTool::AddBomb(REWARD_UNITS);
        if (picked == 1) KestroTool::AddHearth(REWARD_UNITS);
        if (picked == 2) KestroTool::AddTornado(REWARD_UNITS);
        Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::Show_Timer);
        KestroTool::ADTime = COOL_DOWN_SECONDS;
        if (self) self->OnClickClose();
        engine::Log::Info("获取道具");
    }, &gameObject());
}

void UiCanvas_PropPanel::Describe(nlohmann::json& out) const {
    UiCanvas_::Describe(out);
    out["randomIndex"] = randomIndex;
}
