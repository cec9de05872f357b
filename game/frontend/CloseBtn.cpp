/*
 * Adds the click handler on enable and removes it by its stored id on disable, so repeated showing
 * does not stack handlers.
 */
#include "game/frontend/CloseBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/host/SDKManager.h"

void CloseBtn::OnEnable() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        listener_ = button->onClick.AddListener([] {
            SDKManager* sdk = SDKManager::Instance();
            sdk->HidenBigNative();
            sdk->ShowBigNative();
            sdk->HidenBanner();
        });
}

void CloseBtn::OnDisable() {
    if (auto* button = gameObject().GetComponent<engine::Button>(); button && listener_) button->onClick.RemoveListener(listener_);
    // Zero means not bound, so another disable removes nothing.
    listener_ = 0;
}
