#include "game/monetisation/SDKManager.h"

SDKManager* SDKManager::Instance = nullptr;

void SDKManager::HidenBigNative() {}

void SDKManager::ShowBanner(const std::string&) {}
