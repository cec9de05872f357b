#pragma once
// The sound gate of a reward effect: each time it shows, its audio source is muted unless the
// sound setting is on.
#include "engine/core/Behaviour.h"

class ShowRewardAudio : public engine::Behaviour {
public:
    void OnEnable() override;
};
