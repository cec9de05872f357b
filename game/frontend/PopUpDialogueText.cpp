/*
 * Drives a one-line message panel: showing restarts a timed hide when a wait is set, and a static
 * pointer lets other code reach it.
 */
#include "game/frontend/PopUpDialogueText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void PopUpDialogueText::Start() {
    instance = this;
    Hide();
}

void PopUpDialogueText::OnDestroy() {
    // Only the current instance clears the pointer, so one destroyed late cannot erase its
    // successor.
    if (instance == this) instance = nullptr;
}

void PopUpDialogueText::Show(const std::string& text) {
    if (background) background->SetActive(true);
    if (dialogue) dialogue->text = text;
    if (hideAfter <= 0.0f || !gameObject().activeInHierarchy()) return;
    // A second message restarts the wait: each one gets its full time.
    StopAllCoroutines();
    StartCoroutine(HideLater());
}

void PopUpDialogueText::Hide() {
    if (background) background->SetActive(false);
}

engine::Routine PopUpDialogueText::HideLater() {
    co_await engine::Wait(hideAfter);
    Hide();
}
