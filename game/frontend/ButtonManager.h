#pragma once
// Bound in a scene: asks for the helper panel.
#include "engine/core/Behaviour.h"

class ButtonManager : public engine::Behaviour {
public:
    void OnClickCloseBtn();
};
