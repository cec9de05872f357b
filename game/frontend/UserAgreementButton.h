#pragma once
// Opens the user-agreement dialog through the bus; bound to its own button when it starts.
#include "engine/core/Behaviour.h"

class UserAgreementButton : public engine::Behaviour {
public:
    void OnclickButton();
    void Start() override;
};
