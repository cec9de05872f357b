#include "game/monetisation/UiCanvas_RewardVideo.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/ui/UiLayout.h"
#include "game/ui/UiTexts.h"

namespace {

std::string Remaining(int seconds) { return UiTexts::Get("ad.videoLeft", {{"seconds", std::to_string(seconds)}}); }

}  // namespace

UiCanvas_RewardVideo& UiCanvas_RewardVideo::Create() {
    if (instance) return *instance;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_RewardVideo", RewardDialogs::AD_SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    const UiLayout layout = UiLayout::Load("Dialogs");
    // The label starts with the full time, the same text Play writes on its first pass.
    layout.BuildInto("RewardVideo", root, {{"time", Remaining(VIDEO_SECONDS)}});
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
    // Reset before the countdown starts, so an earlier showing cannot make this one count as
    // watched.
    completed_ = false;
    StartCoroutine(Play());
}

engine::Routine UiCanvas_RewardVideo::Play() {
    // Shows 5, 4, 3, 2, 1 with a one-second wait after each, so completed_ turns true after about
    // five seconds. A missing label does not stop the countdown.
    for (int left = VIDEO_SECONDS; left > 0; --left) {
        if (TxtTime) TxtTime->text = Remaining(left);
        co_await engine::WaitRealtime(1.0f);
    }
    completed_ = true;
    if (TxtTime) TxtTime->text = UiTexts::Get("ad.videoDone");
}

void UiCanvas_RewardVideo::OnClickClose() {
    // The result goes out before the dialog hides, as a host reports before its screen goes.
    if (SDKManager* sdk = SDKManager::Existing()) {
        if (completed_)
            sdk->RewardVideoCallBack();
        else
            sdk->RewardVideoClosed();
    }
    // A finished video is used up by one press; another press without a new showing would take the
    // closed-early path.
    completed_ = false;
    Hide();
}

void UiCanvas_RewardVideo::Describe(nlohmann::json& out) const {
    UiCanvas_::Describe(out);
    out["completed"] = completed_;
}
