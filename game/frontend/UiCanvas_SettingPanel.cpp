#include "game/frontend/UiCanvas_SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void UiCanvas_SettingPanel::BindButtons() {
    engine::GameObject* close = engine::GameObject::Find(CLOSE);
    engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Warn(ToString() + ": no close button " + CLOSE);
        return;
    }
    button->onClick.AddListener([this] { OnClickClose(); });
}
