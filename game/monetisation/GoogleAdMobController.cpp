/*
 * Makes the newest controller the shared instance; only an object without a parent is kept across
 * scene loads.
 */
#include "game/monetisation/GoogleAdMobController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void GoogleAdMobController::Awake() {
    Instance = this;
    if (gameObject().transform().parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
}

void GoogleAdMobController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
