#pragma once
// The game's only door to the host SDK: requests go out through the one instance, results come
// back through K4SDKCallback into the callback slots below. Game code reaches the host through
// SDKManager, which adds the pacing rules; it never calls an implementation directly.
//
// Rewarded videos are paid exactly once. The host's result carries no request number and real
// hosts deliver it twice, late, or after the player left the screen, so the bridge keeps the one
// open request: OpenRewardRequest() (called when a video is really asked for) takes the handler
// that `OnRewardVideo` holds at that moment, and the first result that arrives closes the request and goes
// to that handler. A result with no open request (a repeat, or one nobody asked for) is logged and
// dropped. A later offer that opens its own request replaces the earlier one, whose result is then
// lost: only one video plays at a time.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <functional>
#include <memory>
#include <string>

class K4SDKInterface {
public:
    // Handler types of the slots (the names the host protocol documents).
    using RewardVideo = std::function<void(const std::string& code)>;
    using InitSDKSuccessful = std::function<void()>;
    using InitSDKFail = std::function<void()>;
    using LoginSuccess = std::function<void()>;
    using LoginFail = std::function<void()>;
    using LoginOut = std::function<void()>;
    using SwitchAccount = std::function<void()>;
    using ResourceResult = std::function<void(const std::string& msg)>;
    using GetGameArchive = std::function<void(int getGameArchive, const std::string& msg)>;

    // Callback slots: one handler each, assigning replaces; an empty slot drops its message.
    RewardVideo OnRewardVideo;
    InitSDKSuccessful OnInitSDKSuccessful;
    InitSDKFail OnInitSDKFail;
    LoginSuccess OnLoginSuccess;
    LoginFail OnLoginFail;
    LoginOut OnLoginOut;
    SwitchAccount OnSwitchAccount;
    ResourceResult OnResourceResult;
    GetGameArchive OnGetGameArchive;

    virtual ~K4SDKInterface() = default;

    // The single instance, made on first use: the Android variant on Android, the iOS one on iOS,
    // the desktop simulation everywhere else, unless Replace() chose another.
    static K4SDKInterface& Instance();
    // Installs `bridge` as the instance (the driver's scripted host, tests); null goes back to the
    // build's own variant at the next Instance().
    static void Replace(std::unique_ptr<K4SDKInterface> bridge);

    virtual void Login() = 0;
    virtual void ShowBanner(const std::string& msg) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowSplash() = 0;
    virtual void ShowInters() = 0;
    virtual void ShowReward() = 0;
    virtual void Exit() = 0;
    virtual void queryGameData(const std::string& Url) = 0;
    virtual void Openforum() = 0;
    virtual bool getBigNativeFlag() = 0;
    virtual bool getIntersFlag() = 0;
    virtual bool getVideoFlag() = 0;
    virtual void showBigNative() = 0;
    virtual void hideBigNative() = 0;
    virtual void checkBigNative() = 0;
    virtual void OpenMoreGame() = 0;
    virtual bool isSupportExit() = 0;
    virtual void UmCustomEvent(const std::string& eventName) = 0;
    virtual bool getNativeIntersFlag() = 0;
    virtual void showNativeInters() = 0;
    virtual void switchAccount() = 0;
    virtual void setVibrator(int vibratorTime) = 0;
    virtual void UmRegisterEvent(const std::string& eventName) = 0;
    virtual void UmCustomEvents(const std::string& eventData) = 0;
    virtual void setGameArchive(const std::string& GameArchiveVersion, const std::string& data) = 0;
    virtual void getGameArchive(const std::string& GameArchiveVersion) = 0;

    // [SECTION] the open rewarded-video request (see above)
    // Opens a request whose result goes to `handler` (what OnRewardVideo held when the video was
    // asked for), replacing any open one.
    void OpenRewardRequest(RewardVideo handler);
    bool HasOpenRewardRequest() const { return rewardRequestOpen_; }
    // Delivers a result to the open request and closes it; false (logged) when none is open or it
    // has no handler.
    bool DeliverRewardResult(const std::string& code);
    // Forgets the open request (a new run of the application; tests).
    void CloseRewardRequest();

private:
    static std::unique_ptr<K4SDKInterface>& Slot();

    bool rewardRequestOpen_ = false;
    RewardVideo rewardRequestHandler_;
};
