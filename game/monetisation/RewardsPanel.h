#pragma once
// On a reward panel: while it is shown the large native advertisement is refreshed and an
// interstitial is asked for; when it goes the banner comes back.
#include "engine/core/Behaviour.h"

class RewardsPanel : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};
