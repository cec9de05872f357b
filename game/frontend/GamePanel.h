#pragma once
// A panel that asks for the banner when it shows, in the Douyin edition only.
#include "engine/core/Behaviour.h"

class GamePanel : public engine::Behaviour {
public:
    // Each time the panel shows.
    void OnEnable() override;
};
