#include "game/monetisation/SDKManager.h"

#include <nlohmann/json.hpp>

SDKManager* SDKManager::Instance = nullptr;

void SDKManager::Awake() { Instance = this; }

void SDKManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// No host advertisement exists on this platform yet; the request is only counted.
void SDKManager::HidenBigNative() {}

void SDKManager::ShowBanner(const std::string&) { ++bannerRequests; }

void SDKManager::Describe(nlohmann::json& out) const { out["bannerRequests"] = bannerRequests; }
