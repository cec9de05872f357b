/*
 * Builds the simulated banner in code and wires its close button. Create lays out the canvas
 * between BeginConstruction and EndConstruction, Awake finds the button again by its path, and
 * BindButtons attaches the click. The static instance, set in Awake and cleared in OnDestroy,
 * makes a repeated Create return the dialog that already exists.
 */
#include "game/monetisation/UiCanvas_Banner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/monetisation/DialogLayout.h"
#include "game/monetisation/RewardDialogs.h"

UiCanvas_Banner& UiCanvas_Banner::Create() {
    if (instance) return *instance;
    using namespace DialogLayout;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_Banner", RewardDialogs::AD_SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    // No backdrop: the game goes on around the strip.
    engine::GameObject& panel = engine::UI::CreateRect("Panel", root.transform());
    engine::RectTransform::Of(panel).StretchToParent();
    engine::GameObject& ad = engine::UI::CreateRect("AD", panel.transform());
    engine::RectTransform& strip = engine::RectTransform::Of(ad);
    strip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // Both anchors lie on the bottom edge, so the centre is lifted by half the height: 60 / 2 = 30
    // puts the strip between 0 and 60.
    strip.anchoredPosition = {0.0f, HEIGHT / 2.0f};
    // The anchors already stretch the strip from left to right, so a width of 0 here means no
    // extra width.
    strip.sizeDelta = {0.0f, HEIGHT};
    ad.AddComponent<engine::Image>().color = engine::Color::Hex(0xFFF4D6);
    Label("Text", ad, "模拟横幅广告 Banner", {0.0f, 0.0f}, {520.0f, 50.0f}, 28, DARK, true);
    PushButton("Close", ad, "icon/close", "", {320.0f, 0.0f}, {48.0f, 48.0f}, DARK);
    auto& dialog = root.AddComponent<UiCanvas_Banner>();
    engine::Runtime::Current().EndConstruction();
    return dialog;
}

void UiCanvas_Banner::Awake() {
    instance = this;
    // The path repeats the names given in Create; if they drift apart the button stays null and
    // BindButtons skips it.
    BtnClose = ButtonAt("Panel/AD/Close");
    UiCanvas_::Awake();
}

void UiCanvas_Banner::OnDestroy() {
    if (instance == this) instance = nullptr;
    UiCanvas_::OnDestroy();
}

void UiCanvas_Banner::BindButtons() {
    if (BtnClose) BtnClose->onClick.AddListener([this] { OnClickClose(); });
}
