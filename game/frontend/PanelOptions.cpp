#include "game/frontend/PanelOptions.h"

#include "game/foundation/EventManager.h"
#include "game/host/SDKManager.h"

void PanelOptions::OnEnable() {
    SDKManager* sdk = SDKManager::Instance();
    sdk->HidenBanner();
    sdk->HidenBigNative();
    sdk->ShowBigNative();
    sdk->ShowInters();
}

void PanelOptions::OnDisable() {
    // Existing only: a scene that unloads must not make the manager.
    if (SDKManager* sdk = SDKManager::Existing()) sdk->HidenBigNative();
    if (Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowBanner);
}
