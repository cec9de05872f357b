/*
 * Keeps one adapter alive across scenes and offers a wait for sign-in that ends on success or
 * timeout.
 */
#include "game/host/GP_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

void GP_Manager::Start() {
    if (instance) return;
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GP_Manager::OnDestroy() {
    // A later adapter never became the instance, so its destruction must leave the pointer alone.
    if (instance == this) instance = nullptr;
}

engine::Routine GP_Manager::WaitForAuthenticationCoroutine() {
    const double start = engine::Time::realtimeSinceStartup();
    co_await engine::WaitUntil([start] {
        return engine::Services::gamesService().isAuthenticated() ||
               engine::Time::realtimeSinceStartup() - start > AuthenticationWaitTimeSeconds;
    });
    // The wait ends either way, so the state is asked again to tell success from timeout.
    if (engine::Services::gamesService().isAuthenticated())
        engine::Log::Info("Sign in success");
    else
        engine::Log::Info("Sign in failed: ");
}
