#include "game/monetisation/AdvertinsingManager.h"

#include "engine/core/GameObject.h"

AdvertinsingManager* AdvertinsingManager::instance = nullptr;

bool AdvertinsingManager::GetRewardUIActive() const { return rewardUI && rewardUI->activeInHierarchy(); }
