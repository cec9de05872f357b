/*
 * On each enable, looks up a picture name by the shared reward index, so the index must be set
 * before the object is shown.
 */
#include "game/frontend/AchieveReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/progression/KestroTool.h"

void AchieveReward::OnEnable() {
    auto* image = gameObject().GetComponent<engine::Image>();
    const int index = KestroTool::RewardIndex;
    if (!image) return;
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= rewardListSprie.size()) {
        engine::Log::Warn("AchieveReward: 没有奖励图片 / no reward picture " + std::to_string(index));
        return;
    }
    image->sprite = rewardListSprie[static_cast<std::size_t>(index)];
}
