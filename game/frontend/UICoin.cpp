/*
 * Keeps a text label in step with the coin balance while the object is enabled. The event serves
 * only as a signal: its arguments are ignored and Refresh() reads the balance again.
 */
#include "game/frontend/UICoin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/progression/KestroTool.h"

void UICoin::OnEnable() {
    txt = gameObject().GetComponent<engine::Text>();
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::RefeshCoin, this);
    // Events sent while the label was hidden were not heard, so it catches up here.
    Refresh();
}

void UICoin::OnDisable() {
    if (Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::RefeshCoin, this);
}

void UICoin::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type == Zephyn::ClientEventType::RefeshCoin) Refresh();
}

void UICoin::Refresh() {
    if (txt) txt->text = std::to_string(KestroTool::Coins());
}
