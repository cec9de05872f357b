#pragma once
// The contact button: shown in the Oppo and Vivo editions only; a click opens the contact dialog.
#include "engine/core/Behaviour.h"

class EmailButton : public engine::Behaviour {
public:
    // When created: shown or hidden by edition, and bound.
    void Awake() override;
};
