#pragma once
// The coin-shop button: a click opens the coin reward dialog.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"

class AddCoinBtn : public engine::Behaviour {
public:
    // When created: binds its button.
    void Awake() override;
};
