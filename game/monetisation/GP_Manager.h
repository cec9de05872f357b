#pragma once
// The games-service sign-in adapter. Only what the achievements read exists yet; the sign-in
// itself comes with the adapter work.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"

class GP_Manager : public engine::Behaviour {
public:
    // The first adapter that started; null until a scene places one.
    static inline GP_Manager* instance = nullptr;

    static constexpr float AuthenticationWaitTimeSeconds = 10.0f;

    bool isConnectedToGooglePlayServices = false;

    // When started: the first adapter becomes the instance and survives scene loads.
    void Start() override;
    void OnDestroy() override;
};
