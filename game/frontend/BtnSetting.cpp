/*
 * Links the settings button to the bus in both directions: a click sends OpenSettingPanel, and two
 * incoming events switch the object off and on.
 */
#include "game/frontend/BtnSetting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventManager.h"

void BtnSetting::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(
            [] { Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenSettingPanel); });
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    // Listening runs from Awake to OnDestroy, not with visibility: after hiding itself the object
    // must still hear ShowSettingBtn to come back.
    bus.RegisterClientEventListener(Zephyn::ClientEventType::HidenSetingBtn, this);
    bus.RegisterClientEventListener(Zephyn::ClientEventType::ShowSettingBtn, this);
}

void BtnSetting::OnDestroy() {
    // Tested first so that teardown does not call Instance() when no bus exists.
    if (!Zephyn::EventManager::HasInstance()) return;
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    bus.UnRegisterClientEventListener(Zephyn::ClientEventType::HidenSetingBtn, this);
    bus.UnRegisterClientEventListener(Zephyn::ClientEventType::ShowSettingBtn, this);
}

void BtnSetting::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type == Zephyn::ClientEventType::HidenSetingBtn) gameObject().SetActive(false);
    if (type == Zephyn::ClientEventType::ShowSettingBtn) gameObject().SetActive(true);
}
