/*
 * Holds the one bridge to the host SDK and its single open rewarded-video request. Instance()
 * fills the slot on first use with the variant chosen at compile time, unless Replace() has
 * already put another there. Results pass through DeliverRewardResult(), which needs an
 * OpenRewardRequest() before it and serves one result per request.
 */
#include "game/host/K4SDKInterface.h"

#include "engine/core/Log.h"
#include "game/foundation/Version.h"
#include "game/host/SDKInterfaceAndroid.h"
#include "game/host/SDKInterfaceDefault.h"
#include "game/host/SDKInterfaceIOS.h"

std::unique_ptr<K4SDKInterface>& K4SDKInterface::Slot() {
    // A function-local static is constructed at the first call, so the slot is ready even for a
    // caller that runs during another source file's static initialisation.
    static std::unique_ptr<K4SDKInterface> instance;
    return instance;
}

K4SDKInterface& K4SDKInterface::Instance() {
    std::unique_ptr<K4SDKInterface>& slot = Slot();
    if (!slot) {
        if constexpr (Zephyn::Version::IsAndroid())
            slot = std::make_unique<SDKInterfaceAndroid>();
        else if constexpr (Zephyn::Version::IsIPhone())
            slot = std::make_unique<SDKInterfaceIOS>();
        else
            slot = std::make_unique<SDKInterfaceDefault>();
    }
    return *slot;
}

// Destroys the earlier bridge with its callback slots and open request, so a reference taken from
// Instance() before this call must not be used after it.
void K4SDKInterface::Replace(std::unique_ptr<K4SDKInterface> bridge) { Slot() = std::move(bridge); }

void K4SDKInterface::OpenRewardRequest(RewardVideo handler) {
    if (rewardRequestOpen_) engine::Log::Info("激励视频 an unanswered rewarded-video request is replaced by a new one");
    rewardRequestOpen_ = true;
    rewardRequestHandler_ = std::move(handler);
}

bool K4SDKInterface::DeliverRewardResult(const std::string& code) {
    if (!rewardRequestOpen_) {
        engine::Log::Warn("激励视频结果无对应请求，已忽略 rewarded-video result \"" + code +
                          "\" with no open request: dropped");
        return false;
    }
    // Closed before the handler runs, so a handler that asks for the next video opens a new request.
    RewardVideo handler = std::move(rewardRequestHandler_);
    CloseRewardRequest();
    if (!handler) {
        engine::Log::Warn("激励视频回调为空 rewarded-video result \"" + code + "\" for a request without a handler: dropped");
        return false;
    }
    handler(code);
    return true;
}

void K4SDKInterface::CloseRewardRequest() {
    rewardRequestOpen_ = false;
    rewardRequestHandler_ = nullptr;
}
