#pragma once
// The games-service sign-in adapter's surface read by the achievements. Filled in by the adapter work.
#include "engine/core/Behaviour.h"

class GP_Manager : public engine::Behaviour {
public:
    // Null until a scene places the adapter.
    static inline GP_Manager* instance = nullptr;

    bool isConnectedToGooglePlayServices = false;
};
