#include "game/frontend/UiCanvas_Tip.h"

#include "engine/ui/Text.h"

void UiCanvas_Tip::OnShow() { StartCoroutine(WaitHiden()); }

void UiCanvas_Tip::OnOpened(const Zephyn::EventParams& param) {
    if (const std::string* text = param.TextAt(0); text && txtTip) txtTip->text = *text;
}

// Hiding the tip deactivates its object, which ends this wait with it.
engine::Routine UiCanvas_Tip::WaitHiden() {
    co_await engine::Wait(SHOW_SECONDS);
    OnClickClose();
}
