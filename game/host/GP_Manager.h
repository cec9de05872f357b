#pragma once
// The games-service sign-in adapter: an inert placeholder in this build (signing in does nothing).
// Its wait for the local user is kept for a build that wires the service in; nothing starts it.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class GP_Manager : public engine::Behaviour {
public:
    // The first adapter that started; null until a scene places one.
    static inline GP_Manager* instance = nullptr;

    static constexpr float AuthenticationWaitTimeSeconds = 10.0f;

    bool isConnectedToGooglePlayServices = false;

    void SignInToGooglePlayService() {}
    // Resumed every frame until the local user is authenticated or 10 s of real time have passed;
    // logs "Sign in success" or "Sign in failed: ".
    engine::Routine WaitForAuthenticationCoroutine();

    // When started: the first adapter becomes the instance and survives scene loads.
    void Start() override;
    void OnDestroy() override;
};
