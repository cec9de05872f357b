#include "game/frontend/FirstIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/foundation/EventManager.h"
#include "game/progression/KestroTool.h"

void FirstIn::Awake() {
    // The login and splash-advertisement requests and their result handlers belong to the host
    // bridge; this object only keeps them to once per run.
    if (IsShowLogin) return;
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::Skip, this);
    registered_ = true;
    IsShowLogin = true;
    engine::DontDestroyOnLoad(gameObject());
    KestroTool::FirstIn();
}

void FirstIn::OnDestroy() {
    if (registered_) Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::Skip, this);
}

void FirstIn::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type != Zephyn::ClientEventType::Skip) return;
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}
