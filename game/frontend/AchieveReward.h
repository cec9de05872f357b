#pragma once
// The achievement reward's picture: shows the entry of `rewardListSprie` for the reward in
// progress (KestroTool::RewardIndex) in the image on its own object.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class AchieveReward : public engine::Behaviour {
public:
    std::vector<std::string> rewardListSprie;  // one picture per reward index

    // Each time it becomes visible.
    void OnEnable() override;
};
