#pragma once
// Bound in a scene: asks for the banner again when the achievement panel closes.
#include "engine/core/Behaviour.h"

class CloseAchievementPanel : public engine::Behaviour {
public:
    void OnClick();
};
