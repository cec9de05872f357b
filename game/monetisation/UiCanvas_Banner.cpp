/*
 * Builds the simulated banner once and ties it to the shared instance pointer. Create lays out the
 * objects first and adds the component last, since Awake looks up the close button among them.
 */
#include "game/monetisation/UiCanvas_Banner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/ui/UiLayout.h"

UiCanvas_Banner& UiCanvas_Banner::Create() {
    if (instance) return *instance;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_Banner", RewardDialogs::AD_SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    const UiLayout layout = UiLayout::Load("Dialogs");
    layout.BuildInto("Banner", root);
    // The strip is as high as the bottom band the game keeps free for it.
    engine::RectTransform& strip = engine::RectTransform::Of(layout.NeedObject(root, "Panel/AD"));
    // With a bottom anchor and a centred pivot, y = 30 puts the 60-high strip between 0 and 60.
    strip.anchoredPosition = {0.0f, HEIGHT / 2.0f};
    strip.sizeDelta = {0.0f, HEIGHT};
    auto& dialog = root.AddComponent<UiCanvas_Banner>();
    engine::Runtime::Current().EndConstruction();
    return dialog;
}

void UiCanvas_Banner::Awake() {
    instance = this;
    // Looked up before the base Awake, because BindButtons skips a null button.
    BtnClose = ButtonAt("Panel/AD/Close");
    UiCanvas_::Awake();
}

void UiCanvas_Banner::OnDestroy() {
    // A banner that is not the current instance must leave the pointer alone.
    if (instance == this) instance = nullptr;
    UiCanvas_::OnDestroy();
}

void UiCanvas_Banner::BindButtons() {
    if (BtnClose) BtnClose->onClick.AddListener([this] { OnClickClose(); });
}
