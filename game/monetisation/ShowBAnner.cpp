/*
 * Turns each ShowBanner event into a banner request, from Start until destruction.
 */
#include "game/monetisation/ShowBAnner.h"

#include "game/foundation/EventManager.h"
#include "game/host/SDKManager.h"

void ShowBAnner::Start() {
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::ShowBanner, this);
    registered_ = true;
}

void ShowBAnner::OnDestroy() {
    // An object destroyed before its Start has nothing to unregister, and the event manager may
    // already be gone.
    if (registered_ && Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::ShowBanner, this);
}

void ShowBAnner::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type == Zephyn::ClientEventType::ShowBanner) SDKManager::Instance()->ShowBanner("0");
}
