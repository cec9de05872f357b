/*
 * Turns each bridge request into a call on the Android activity. Requests go through
 * SendMessageToAndroid() as a numeric type and one string, while the flag queries go by method
 * name through SDKCallBool(). Both paths find the activity through host() and log a failed call
 * instead of reporting it to the caller.
 */
#include "game/host/SDKInterfaceAndroid.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/host/K4SDK.h"

using K4SDK::SendAndroid;

engine::AndroidHost& SDKInterfaceAndroid::host() const { return jo ? *jo : engine::Services::androidHost(); }

void SDKInterfaceAndroid::SendMessageToAndroid(int Type, const std::string& msg) { SDKCall(REQUEST_METHOD, Type, msg); }

// A false from Call() ends here in the log: the void requests built on this give their caller no
// sign of the failure. The log line names the method and code but leaves out the text.
void SDKInterfaceAndroid::SDKCall(std::string_view method, int code, const std::string& text) {
    if (!host().Call(method, code, text))
        engine::Log::Error("SDK调用失败 host call failed: " + std::string(method) + "(" + std::to_string(code) + ")");
}

bool SDKInterfaceAndroid::SDKCallBool(std::string_view method) {
    std::optional<bool> answer = host().CallBool(method);
    // An empty optional means the query itself failed, while a false inside it is a real answer.
    // The caller gets false for both, and only the failure is logged.
    if (!answer) {
        engine::Log::Error("SDK调用失败 host query failed: " + std::string(method));
        return false;
    }
    return *answer;
}

void SDKInterfaceAndroid::Login() { SendMessageToAndroid(SendAndroid::Login, ""); }
void SDKInterfaceAndroid::ShowBanner(const std::string& msg) { SendMessageToAndroid(SendAndroid::BannerAD, msg); }
void SDKInterfaceAndroid::HideBanner() { SendMessageToAndroid(SendAndroid::HideBanner, ""); }
void SDKInterfaceAndroid::ShowSplash() { SendMessageToAndroid(SendAndroid::ShowSplash, ""); }
void SDKInterfaceAndroid::ShowInters() { SendMessageToAndroid(SendAndroid::ShowInterVideo, ""); }
// Only asks for the video. The request that is to receive its result has to be open by then, which
// SDKManager::ShowReward() sees to before calling this.
void SDKInterfaceAndroid::ShowReward() { SendMessageToAndroid(SendAndroid::ShowRewardedVideo, ""); }
void SDKInterfaceAndroid::Exit() { SendMessageToAndroid(SendAndroid::Exit, ""); }
void SDKInterfaceAndroid::queryGameData(const std::string& Url) { SendMessageToAndroid(SendAndroid::queryGameData, Url); }
// The message type is named differently from the method here, as it is for ShowInters(), which
// sends ShowInterVideo.
void SDKInterfaceAndroid::Openforum() { SendMessageToAndroid(SendAndroid::OpenMoment, ""); }
bool SDKInterfaceAndroid::getBigNativeFlag() { return SDKCallBool("getBigNativeFlag"); }
bool SDKInterfaceAndroid::getIntersFlag() { return SDKCallBool("getIntersFlag"); }
bool SDKInterfaceAndroid::getVideoFlag() { return SDKCallBool("getVideoFlag"); }
void SDKInterfaceAndroid::showBigNative() { SendMessageToAndroid(SendAndroid::showBigNative, ""); }
void SDKInterfaceAndroid::hideBigNative() { SendMessageToAndroid(SendAndroid::hideBigNative, ""); }
void SDKInterfaceAndroid::checkBigNative() { SendMessageToAndroid(SendAndroid::checkBigNative, ""); }
void SDKInterfaceAndroid::OpenMoreGame() { SendMessageToAndroid(SendAndroid::OpenMoreGame, ""); }
bool SDKInterfaceAndroid::isSupportExit() { return SDKCallBool("isSupportExit"); }
void SDKInterfaceAndroid::UmCustomEvent(const std::string& eventName) {
    SendMessageToAndroid(SendAndroid::UmCustomEvent, eventName);
}
bool SDKInterfaceAndroid::getNativeIntersFlag() { return SDKCallBool("getNativeIntersFlag"); }
void SDKInterfaceAndroid::showNativeInters() { SendMessageToAndroid(SendAndroid::showNativeInters, ""); }
void SDKInterfaceAndroid::switchAccount() { SendMessageToAndroid(SendAndroid::switchAccount, ""); }
void SDKInterfaceAndroid::setVibrator(int vibratorTime) {
    // A message carries one string, so the number travels as decimal text: 50 is sent as "50".
    SendMessageToAndroid(SendAndroid::setVibrator, std::to_string(vibratorTime));
}
void SDKInterfaceAndroid::UmRegisterEvent(const std::string& eventName) {
    SendMessageToAndroid(SendAndroid::UmRegisterEvent, eventName);
}
void SDKInterfaceAndroid::UmCustomEvents(const std::string& eventData) {
    SendMessageToAndroid(SendAndroid::UmCustomEvents, eventData);
}
void SDKInterfaceAndroid::setGameArchive(const std::string& GameArchiveVersion, const std::string& data) {
    // Two values share the one string: version "1" with data "abc" goes out as "1_abc".
    SendMessageToAndroid(SendAndroid::setGameArchive, GameArchiveVersion + "_" + data);
}
void SDKInterfaceAndroid::getGameArchive(const std::string& GameArchiveVersion) {
    SendMessageToAndroid(SendAndroid::getGameArchive, GameArchiveVersion);
}
