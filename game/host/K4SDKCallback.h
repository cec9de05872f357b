#pragma once
// The receiver of the host SDK's messages: a persistent object named "PelReceive" on which the host
// calls recieveMessageFromAndroid(data) (the host's spelling). `data` is outside text and is parsed
// defensively: anything that is not {"type": integer or decimal text, "msg": text or number} is
// logged and dropped, and no state changes.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

class K4SDKCallback : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "PelReceive";

    // The receiver, or null until InitCallback made it.
    static inline K4SDKCallback* _instance = nullptr;

    // The host has reported a successful login in this run.
    bool IsLogin = false;
    // The first-launch flow has asked the host to log in during this run.
    bool IsShowLogin = false;

    // Makes the receiver object on first use; it survives scene loads.
    static K4SDKCallback& InitCallback();

    // The host's entry point. False when the message was refused (malformed or unknown type).
    bool recieveMessageFromAndroid(std::string_view data);
    // Dispatches one parsed message to its callback slot.
    void Dowork(int Type, const std::string& msg);

    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
};
