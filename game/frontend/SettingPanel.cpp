/*
 * Each enabling hides the big native before showing it anew.
 */
#include "game/frontend/SettingPanel.h"

#include "game/host/SDKManager.h"

void SettingPanel::OnEnable() {
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBigNative();
    sdk->ShowBigNative();
    sdk->ShowInters();
}
