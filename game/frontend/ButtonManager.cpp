/*
 * Sends ShowHelperPanel on the bus and leaves the reaction to whoever listens for it.
 */
#include "game/frontend/ButtonManager.h"

#include "engine/core/Log.h"
#include "game/foundation/EventManager.h"

void ButtonManager::OnClickCloseBtn() {
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowHelperPanel);
    engine::Log::Info("OnClickCloseBtn");
}
