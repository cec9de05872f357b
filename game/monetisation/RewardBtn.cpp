/*
 * Ties a button and its count-down label to the cool-down events on the client event bus. A click
 * only dispatches OpenPropPanel; Show_Timer locks the button, and SetTimer updates the label and
 * finally unlocks it. Start copies the current cool-down state first, because events sent before
 * it registers do not reach this object.
 */
#include "game/monetisation/RewardBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/progression/KestroTool.h"

void RewardBtn::Start() {
    // A cool-down still running from an earlier scene shows at once.
    if (TxtTimer) TxtTimer->gameObject().SetActive(KestroTool::ADTime > 0);
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = KestroTool::ADTime <= 0;
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    bus.RegisterClientEventListener(Zephyn::ClientEventType::Show_Timer, this);
    bus.RegisterClientEventListener(Zephyn::ClientEventType::SetTimer, this);
    registered_ = true;
}

void RewardBtn::OnEnable() {
    // OnEnable runs again at each re-activation, and a second listener would open the panel twice
    // per click. Without a button the flag stays false, so the next enable tries again.
    if (bound_) return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { OnClick(); });
        bound_ = true;
    }
}

void RewardBtn::OnDestroy() {
    // An object destroyed before its Start never registered, and without a bus there is nothing to
    // leave.
    if (!registered_ || !Zephyn::EventManager::HasInstance()) return;
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    bus.UnRegisterClientEventListener(Zephyn::ClientEventType::Show_Timer, this);
    bus.UnRegisterClientEventListener(Zephyn::ClientEventType::SetTimer, this);
}

void RewardBtn::OnClick() {
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenPropPanel);
}

void RewardBtn::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) {
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (type == Zephyn::ClientEventType::Show_Timer) {
        if (TxtTimer) TxtTimer->gameObject().SetActive(true);
        if (button) button->interactable = false;
    } else if (type == Zephyn::ClientEventType::SetTimer) {
        const std::string* text = param.TextAt(0);
        if (!text) return;
        if (TxtTimer) TxtTimer->text = *text;
        // The exact text is the end signal: "00:01" only changes the label, while "00:00" hides it
        // and makes the button clickable again.
        if (*text == "00:00") {
            if (TxtTimer) TxtTimer->gameObject().SetActive(false);
            if (button) button->interactable = true;
        }
    }
}
