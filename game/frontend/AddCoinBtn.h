#pragma once
// The coin-shop button: a click opens the coin reward dialog.
#include "engine/core/Behaviour.h"

class AddCoinBtn : public engine::Behaviour {
public:
    // When created: binds its button.
    void Awake() override;
};
