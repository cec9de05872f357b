#include "game/monetisation/UiCanvas_RewardVideo.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/DialogLayout.h"
#include "game/monetisation/RewardDialogs.h"

namespace {

std::string Remaining(int seconds) { return "视频播放中 " + std::to_string(seconds) + " 秒"; }

}  // namespace

UiCanvas_RewardVideo& UiCanvas_RewardVideo::Create() {
    if (instance) return *instance;
    using namespace DialogLayout;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_RewardVideo", RewardDialogs::AD_SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    engine::GameObject& panel = Backdrop("Panel", root, 0.85f);
    engine::GameObject& ad = Card("AD", panel, {620.0f, 900.0f}, engine::Color::Hex(0x1E2233));
    Label("Title", ad, "模拟激励视频", {0.0f, 160.0f}, {560.0f, 80.0f}, 52, engine::Color::White(), true);
    Label("Time", ad, Remaining(VIDEO_SECONDS), {0.0f, 40.0f}, {560.0f, 60.0f}, 36, GOLD);
    Label("Hint", ad, "看完视频可获得奖励", {0.0f, -60.0f}, {560.0f, 50.0f}, 30, engine::Color::White());
    PushButton("Close", ad, "icon/close", "", {260.0f, 400.0f}, {72.0f, 72.0f}, engine::Color::White());
    auto& dialog = root.AddComponent<UiCanvas_RewardVideo>();
    engine::Runtime::Current().EndConstruction();
    return dialog;
}

void UiCanvas_RewardVideo::Awake() {
    instance = this;
    BtnClose = ButtonAt("Panel/AD/Close");
    if (engine::Transform* t = gameObject().transform().Find("Panel/AD/Time"))
        TxtTime = t->gameObject().GetComponent<engine::Text>();
    UiCanvas_::Awake();
}

void UiCanvas_RewardVideo::OnDestroy() {
    if (instance == this) instance = nullptr;
    UiCanvas_::OnDestroy();
}

void UiCanvas_RewardVideo::BindButtons() {
    if (BtnClose) BtnClose->onClick.AddListener([this] { OnClickClose(); });
}

void UiCanvas_RewardVideo::OnShow() {
    completed_ = false;
    StartCoroutine(Play());
}

engine::Routine UiCanvas_RewardVideo::Play() {
    for (int left = VIDEO_SECONDS; left > 0; --left) {
        if (TxtTime) TxtTime->text = Remaining(left);
        co_await engine::WaitRealtime(1.0f);
    }
    completed_ = true;
    if (TxtTime) TxtTime->text = "奖励已获得，点击关闭";
}

void UiCanvas_RewardVideo::OnClickClose() {
    // The result goes out before the dialog hides, as a host reports before its screen goes.
    if (SDKManager* sdk = SDKManager::Existing()) {
        if (completed_)
            sdk->RewardVideoCallBack();
        else
            sdk->RewardVideoClosed();
    }
    completed_ = false;
    Hide();
}

void UiCanvas_RewardVideo::Describe(nlohmann::json& out) const {
    UiCanvas_::Describe(out);
    out["completed"] = completed_;
}
