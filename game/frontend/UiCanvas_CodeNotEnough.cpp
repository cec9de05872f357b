/*
 * Wires the dialog's two buttons and requests a rewarded video, whose outcome is only logged.
 */
#include "game/frontend/UiCanvas_CodeNotEnough.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/host/K4SDKInterface.h"
#include "game/host/SDKManager.h"

void UiCanvas_CodeNotEnough::BindButtons() {
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnClickClose(); });
    if (AdBtn) AdBtn->onClick.AddListener([this] { OnAdBtn(); });
}

void UiCanvas_CodeNotEnough::OnAdBtn() {
    // One handler for every request, made once.
    static const K4SDKInterface::RewardVideo callback = [](const std::string& code) {
        engine::Log::Info(code == "1" ? "金币不足视频完成 / not-enough-coins video watched"
                                      : "金币不足视频未完成 / not-enough-coins video not watched");
    };
    // Set before the request, so a result that comes back at once finds its handler. The handler
    // captures nothing and so does not depend on this dialog.
    K4SDKInterface::Instance().OnRewardVideo = callback;
    SDKManager::Instance()->ShowReward(&gameObject());
}
