/*
 * Sets visibility by edition once, on creation, and binds the click whether or not the button is
 * shown.
 */
#include "game/frontend/EmailButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/Version.h"

void EmailButton::Awake() {
    // Both answers are false in this build, so the object is switched off.
    gameObject().SetActive(Zephyn::Version::IsOppo() || Zephyn::Version::IsVivo());
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener([] {
            engine::Log::Info("点击用户协议按钮");
            Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenEmailPanel);
        });
}
