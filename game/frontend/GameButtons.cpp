/*
 * Adds a click handler that looks up the object's name in a table of substrings and sends the
 * matching analytics event; a name that matches no rule sends nothing.
 */
#include "game/frontend/GameButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/CustomeEventName.h"

const char* GameButtons::EventFor(const std::string& name) {
    const struct {
        const char* part;
        const char* event;
    } rules[] = {
        {"HomeReturn_Bt", CustomeEventName::MainUI_show},
        {"StartGame_Bt", CustomeEventName::MainUI_Start_Click},
        {"SelectLv_Bt", CustomeEventName::MainUI_GameSel_Click},
        {"TiShi_Bt", CustomeEventName::promote_Vclick},
        {"GetAnswerTip_Bt", CustomeEventName::video_promote_Vclick},
    };
    // Matching a part of the name lets decorated names through: "StartGame_Bt (1)" still yields
    // MainUI_Start_Click.
    for (const auto& r : rules)
        if (name.find(r.part) != std::string::npos) return r.event;
    return nullptr;
}

void GameButtons::Awake() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.AddListener([this] {
        // The name is read at click time, so a rename after Awake counts.
        if (const char* event = EventFor(gameObject().name)) SDKManager::Instance()->UmCustomeEvent(event);
    });
}
