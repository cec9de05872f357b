#pragma once
// The facade through which the game asks the host SDK for advertisements. Only what the gameplay
// scene calls exists yet; the pacing rules, age checks and host services come with the monetisation
// work. Callers reach it through `Instance` and skip the call while it is null.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

class SDKManager : public engine::Behaviour {
public:
    // The single manager; null until one is placed.
    static SDKManager* Instance;

    // Hides the large native advertisement, if one is shown.
    void HidenBigNative();
    // Asks for the banner of `placement` ("0": the gameplay screen's).
    void ShowBanner(const std::string& placement);

    // When created: becomes the instance.
    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    int bannerRequests = 0;  // requests passed on since creation; shown to the driver
};
