/*
 * Installs the login and initialisation callbacks, then runs the start-up steps unless the shared
 * K4SDKCallback flags show that login was done or already asked for. The instance that passes this
 * check listens for Skip and persists across scene loads; later ones just set the callbacks again.
 */
#include "game/frontend/FirstIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/foundation/EventManager.h"
#include "game/host/K4SDKCallback.h"
#include "game/host/K4SDKInterface.h"
#include "game/host/SDKManager.h"
#include "game/progression/KestroTool.h"

void FirstIn::Awake() {
    K4SDKInterface& bridge = K4SDKInterface::Instance();
    // The callbacks capture nothing, so they stay valid after this object is destroyed.
    bridge.OnLoginSuccess = [] {
        engine::Log::Info("登录成功,进入游戏...");
        K4SDKCallback::InitCallback().IsLogin = true;
    };
    bridge.OnLoginFail = [] { engine::Log::Error("登录失败！"); };
    bridge.OnInitSDKSuccessful = [] { engine::Log::Info("初始化成功，登录游戏"); };
    bridge.OnInitSDKFail = [] { engine::Log::Info("SDK初始化失败！"); };

    K4SDKCallback& callback = K4SDKCallback::InitCallback();
    if (callback.IsLogin || callback.IsShowLogin) return;
    SDKManager::Instance()->Login();
    Zephyn::EventManager::Instance().RegisterClientEventListener(Zephyn::ClientEventType::Skip, this);
    registered_ = true;
    // Makes a FirstIn created by a later scene load return at the check above.
    callback.IsShowLogin = true;
    SDKManager::Instance()->ShowSplash();
    engine::DontDestroyOnLoad(gameObject());
    KestroTool::FirstIn();
}

void FirstIn::OnDestroy() {
    // An instance that returned early in Awake never registered; HasInstance is asked first so
    // teardown does not call Instance() on a manager that is gone.
    if (registered_ && Zephyn::EventManager::HasInstance())
        Zephyn::EventManager::Instance().UnRegisterClientEventListener(Zephyn::ClientEventType::Skip, this);
}

void FirstIn::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams&) {
    if (type != Zephyn::ClientEventType::Skip) return;
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName());
}
