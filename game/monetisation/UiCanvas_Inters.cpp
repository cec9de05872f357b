/*
 * Builds the simulated interstitial and connects its single button to the inherited OnClickClose,
 * with no result reported to the SDK manager from here. Create hands back the existing dialog if
 * there is one, so the canvas is not built twice while the static instance is set.
 */
#include "game/monetisation/UiCanvas_Inters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "game/monetisation/DialogLayout.h"
#include "game/monetisation/RewardDialogs.h"

UiCanvas_Inters& UiCanvas_Inters::Create() {
    if (instance) return *instance;
    using namespace DialogLayout;
    engine::Runtime::Current().BeginConstruction();
    // The coin and prop dialogs request an interstitial while they open, so both canvases can be
    // up together; the sorting order decides which one is in front.
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_Inters", RewardDialogs::AD_SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    engine::GameObject& panel = Backdrop("Panel", root, 0.75f);
    engine::GameObject& ad = Card("AD", panel, {620.0f, 900.0f}, engine::Color::Hex(0xFFF4D6));
    Label("Title", ad, "模拟插屏广告", {0.0f, 120.0f}, {560.0f, 80.0f}, 52, DARK, true);
    Label("Text", ad, "Interstitial", {0.0f, 30.0f}, {560.0f, 60.0f}, 36, DARK);
    PushButton("Close", ad, "icon/close", "", {260.0f, 400.0f}, {72.0f, 72.0f}, DARK);
    // The component goes on after the whole tree is built, so that the close button exists when
    // Awake looks for it.
    auto& dialog = root.AddComponent<UiCanvas_Inters>();
    engine::Runtime::Current().EndConstruction();
    return dialog;
}

void UiCanvas_Inters::Awake() {
    instance = this;
    BtnClose = ButtonAt("Panel/AD/Close");
    UiCanvas_::Awake();
}

void UiCanvas_Inters::OnDestroy() {
    if (instance == this) instance = nullptr;
    UiCanvas_::OnDestroy();
}

void UiCanvas_Inters::BindButtons() {
    if (BtnClose) BtnClose->onClick.AddListener([this] { OnClickClose(); });
}
