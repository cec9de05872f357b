/*
 * Switches the host's advertisements as the panel appears and disappears.
 */
#include "game/monetisation/RewardsPanel.h"

#include "game/host/SDKManager.h"

void RewardsPanel::OnEnable() {
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBigNative();
    sdk->ShowBigNative();
    sdk->ShowInters();
}

void RewardsPanel::OnDisable() {
    SDKManager* sdk = SDKManager::Existing();
    // With no manager left there is nothing to switch back.
    if (!sdk) return;
    sdk->ShowBanner("0");
    sdk->HidenBigNative();
}
