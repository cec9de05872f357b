#include "game/frontend/SettingPanel.h"

#include "game/monetisation/SDKManager.h"

void SettingPanel::OnEnable() {
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBigNative();
    sdk->ShowBigNative();
    if (sdk->mCanShowInters) {
        sdk->mCanShowInters = false;
        sdk->IsShow = true;
        sdk->timer = 0.0f;
    }
}
