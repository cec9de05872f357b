/*
 * Builds the interstitial canvas and connects its close button. Create lays out the canvas before
 * adding the component, because Awake looks the button up by its path. Awake also records the
 * object in instance, which a later Create returns instead of building a second canvas.
 * BindButtons passes a press to the inherited OnClickClose.
 */
#include "game/monetisation/UiCanvas_Inters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "game/monetisation/RewardDialogs.h"
#include "game/ui/UiLayout.h"

UiCanvas_Inters& UiCanvas_Inters::Create() {
    if (instance) return *instance;
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("UiCanvas_Inters", RewardDialogs::AD_SORTING_ORDER);
    root.AddComponent<engine::CanvasGroup>();
    const UiLayout layout = UiLayout::Load("Dialogs");
    layout.BuildInto("Inters", root);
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
