#pragma once
// Bound in a scene: asks for the helper panel.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"

class ButtonManager : public engine::Behaviour {
public:
    void OnClickCloseBtn();
};
