#pragma once
// The buttons that open the legal dialogs through the bus: bound to their own button when they start.
#include "engine/core/Behaviour.h"

class PrivacyPolicyButton : public engine::Behaviour {
public:
    void OnClickButton();
    void Start() override;
};
