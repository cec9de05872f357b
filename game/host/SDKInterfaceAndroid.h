#pragma once
// The bridge on Android: every request but the five flag queries is one call of the activity's
// Java method ReciveMessageFromKestro(int type, String msg); the flags are boolean Java methods
// without arguments. A failed call is logged and the request lost; a failed flag query answers false.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>
#include <string_view>

#include "game/host/K4SDKInterface.h"

namespace engine {
class AndroidHost;
}

class SDKInterfaceAndroid : public K4SDKInterface {
public:
    static constexpr const char* REQUEST_METHOD = "ReciveMessageFromKestro";

    // `host` is the activity to talk to; null means the one Services::androidHost() holds at each
    // call (the running application's).
    explicit SDKInterfaceAndroid(engine::AndroidHost* host = nullptr) : jo(host) {}

    void Login() override;
    void ShowBanner(const std::string& msg) override;
    void HideBanner() override;
    void ShowSplash() override;
    void ShowInters() override;
    void ShowReward() override;
    void Exit() override;
    void queryGameData(const std::string& Url) override;
    void Openforum() override;
    bool getBigNativeFlag() override;
    bool getIntersFlag() override;
    bool getVideoFlag() override;
    void showBigNative() override;
    void hideBigNative() override;
    void checkBigNative() override;
    void OpenMoreGame() override;
    bool isSupportExit() override;
    void UmCustomEvent(const std::string& eventName) override;
    bool getNativeIntersFlag() override;
    void showNativeInters() override;
    void switchAccount() override;
    void setVibrator(int vibratorTime) override;
    void UmRegisterEvent(const std::string& eventName) override;
    void UmCustomEvents(const std::string& eventData) override;
    void setGameArchive(const std::string& GameArchiveVersion, const std::string& data) override;
    void getGameArchive(const std::string& GameArchiveVersion) override;

    void SendMessageToAndroid(int Type, const std::string& msg);

private:
    engine::AndroidHost& host() const;
    void SDKCall(std::string_view method, int code, const std::string& text);
    bool SDKCallBool(std::string_view method);

    engine::AndroidHost* jo;
};
