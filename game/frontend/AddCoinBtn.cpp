/*
 * Turns a click into an OpenCoinPanel event on the bus, so the button needs no reference to the
 * dialog.
 */
#include "game/frontend/AddCoinBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventManager.h"

void AddCoinBtn::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(
            [] { Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenCoinPanel); });
}
