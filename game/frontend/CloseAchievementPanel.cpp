/*
 * Turns the click into a ShowBanner event on the bus.
 */
#include "game/frontend/CloseAchievementPanel.h"

#include "game/foundation/EventManager.h"

void CloseAchievementPanel::OnClick() {
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ShowBanner);
}
