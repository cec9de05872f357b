/*
 * Turns a click on its own object's button into an OpenPrivacyPolicyPanel event, so the button
 * needs no pointer to whatever answers it.
 */
#include "game/frontend/PrivacyPolicyButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventManager.h"

void PrivacyPolicyButton::Start() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClickButton(); });
}

void PrivacyPolicyButton::OnClickButton() {
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenPrivacyPolicyPanel);
}
