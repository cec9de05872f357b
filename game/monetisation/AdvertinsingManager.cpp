#include "game/monetisation/AdvertinsingManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

AdvertinsingManager* AdvertinsingManager::instance = nullptr;

void AdvertinsingManager::Awake() { instance = this; }

void AdvertinsingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool AdvertinsingManager::GetRewardUIActive() const { return rewardUI && rewardUI->activeInHierarchy(); }

void AdvertinsingManager::Describe(nlohmann::json& out) const { out["rewardUIActive"] = GetRewardUIActive(); }
