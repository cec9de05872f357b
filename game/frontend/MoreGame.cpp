/*
 * Hooks the button on its own object, if there is one, to open `url`; the address is read at each
 * click, so it may be set after Awake.
 */
#include "game/frontend/MoreGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"

void MoreGame::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([this] {
            if (url.empty()) engine::Log::Info("MoreGame: 没有页面 / no page to open");
            else engine::Services::application().OpenURL(url);
        });
}
