#pragma once
// The more-games button: opens `url` in the system browser, never through a shell; nothing
// while the game has no such page.
#include <string>

#include "engine/core/Behaviour.h"

class MoreGame : public engine::Behaviour {
public:
    std::string url;

    // When created: binds its button.
    void Awake() override;
};
