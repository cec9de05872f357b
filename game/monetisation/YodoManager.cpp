/*
 * Claims the shared instance for the first adapter to wake and releases it when that one is
 * destroyed.
 */
#include "game/monetisation/YodoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void YodoManager::Awake() {
    if (instance) return;
    instance = this;
    // Only a root object is marked to persist; a child is left to its parent's lifetime.
    if (gameObject().transform().parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
}

void YodoManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
