/*
 * Turns a click on the button beside it into an OpenUserAgreementPanel event, and does nothing
 * when its object has no Button.
 */
#include "game/frontend/UserAgreementButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventManager.h"

void UserAgreementButton::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnclickButton(); });
}

void UserAgreementButton::OnclickButton() {
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenUserAgreementPanel);
}
