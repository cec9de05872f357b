/*
 * Keeps the first adapter started as the shared instance until it is destroyed.
 */
#include "game/monetisation/GP_Manager.h"

#include "engine/core/GameObject.h"

void GP_Manager::Start() {
    if (instance) return;
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GP_Manager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
