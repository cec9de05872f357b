/*
 * Hides the large native advertisement before asking for it again, on each enable.
 */
#include "game/frontend/SettingPanel.h"

#include "game/monetisation/SDKManager.h"

void SettingPanel::OnEnable() {
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBigNative();
    sdk->ShowBigNative();
    sdk->ShowInters();
}
