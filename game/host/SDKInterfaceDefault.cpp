/*
 * Stands in for the host on a desktop run by writing requests to the log and dispatching client
 * events for those that have a simulated dialog. Advertisement events pass through RaiseAd(),
 * which obeys simulateAds, except the rewarded video's, which goes straight to Raise(). The flag
 * queries matter as much as the requests, because SDKManager asks them first and drops a request
 * whose flag is false.
 */
#include "game/host/SDKInterfaceDefault.h"

#include "engine/core/Log.h"
#include "game/foundation/EventManager.h"

namespace {

void Raise(Zephyn::ClientEventType type) { Zephyn::EventManager::Instance().DispatchClientEvent(type); }

// The banner and interstitial dialogs open only in a run that simulates advertisements.
void RaiseAd(Zephyn::ClientEventType type) {
    if (SDKInterfaceDefault::simulateAds) Raise(type);
}

void Say(const std::string& text) { engine::Log::Info(text); }

}  // namespace

using Zephyn::ClientEventType;

// Nothing follows the log line: this request calls neither OnLoginSuccess nor OnLoginFail.
void SDKInterfaceDefault::Login() { Say("登录"); }
void SDKInterfaceDefault::ShowBanner(const std::string& msg) {
    Say("显示Banner:" + msg);
    RaiseAd(ClientEventType::OpenBanner);
}
void SDKInterfaceDefault::HideBanner() {
    Say("HideBanner");
    RaiseAd(ClientEventType::HiddenBanner);
}
void SDKInterfaceDefault::ShowSplash() { Say("显示闪屏"); }
void SDKInterfaceDefault::ShowInters() {
    Say("显示插屏视频");
    RaiseAd(ClientEventType::OpenInters);
}
void SDKInterfaceDefault::ShowReward() {
    Say("显示激励视频");
    Raise(ClientEventType::OpenRewardVideo);
}
void SDKInterfaceDefault::Exit() { Say("退出"); }
void SDKInterfaceDefault::queryGameData(const std::string& Url) { Say("查询游戏数据：" + Url); }
void SDKInterfaceDefault::Openforum() { Say("打开论坛"); }
// Without simulated advertisements the desktop has no interstitial or native advertisement to show.
bool SDKInterfaceDefault::getBigNativeFlag() { return simulateAds; }
// While this is false, SDKManager does not call ShowInters() at all, so its log line is missing
// too.
bool SDKInterfaceDefault::getIntersFlag() { return simulateAds; }
// Has to be true whatever simulateAds says, or SDKManager::ShowReward() would refuse the video and
// raise OpenNoAdTip instead.
bool SDKInterfaceDefault::getVideoFlag() { return true; }
// Deliberately OpenBanner, not OpenBigNative: the simulated banner stands in for both.
void SDKInterfaceDefault::showBigNative() {
    Say("显示原生大图 showBigNative");
    RaiseAd(ClientEventType::OpenBanner);
}
void SDKInterfaceDefault::hideBigNative() {
    Say("关闭原生大图");
    // Pairs with the OpenBanner event that showBigNative() raises.
    RaiseAd(ClientEventType::HiddenBanner);
}
void SDKInterfaceDefault::checkBigNative() { Say("checkBigNative"); }
void SDKInterfaceDefault::OpenMoreGame() { Say("打开更多游戏"); }
bool SDKInterfaceDefault::isSupportExit() { return true; }
void SDKInterfaceDefault::UmCustomEvent(const std::string& eventName) { Say("打点事件名：" + eventName); }
bool SDKInterfaceDefault::getNativeIntersFlag() {
    Say("判断是否有原生插屏");
    // Independent of simulateAds, so SDKManager::ShowBigNativeInters() goes on to
    // showNativeInters(), which logs and raises no event.
    return true;
}
void SDKInterfaceDefault::showNativeInters() { Say("显示原生大图 showNativeInters"); }
void SDKInterfaceDefault::switchAccount() { Say("切换账号"); }
void SDKInterfaceDefault::setVibrator(int vibratorTime) { Say("震动：" + std::to_string(vibratorTime)); }
void SDKInterfaceDefault::UmRegisterEvent(const std::string& eventName) { Say("注册事件：" + eventName); }
void SDKInterfaceDefault::UmCustomEvents(const std::string& eventData) { Say("打点事件：" + eventData); }
void SDKInterfaceDefault::setGameArchive(const std::string& GameArchiveVersion, const std::string& data) {
    Say("设置游戏数据：" + GameArchiveVersion + "  " + data);
}
void SDKInterfaceDefault::getGameArchive(const std::string& GameArchiveVersion) {
    Say("获取游戏存档：" + GameArchiveVersion);
}
