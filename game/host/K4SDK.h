#pragma once
// The codes of the host-SDK protocol. SendAndroid: the first argument of every coded request from
// the game to the host. FromAndroid: the `type` of a message from the host to the game. The values
// are the host's; never renumber them.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
namespace K4SDK {

struct SendAndroid {
    static constexpr int InitSDK = 0;  // not sent by the game
    static constexpr int Login = 1;
    static constexpr int ShowInterVideo = 3;
    static constexpr int BannerAD = 4;
    static constexpr int ShowRewardedVideo = 5;
    static constexpr int Exit = 8;
    static constexpr int ShowSplash = 11;
    static constexpr int queryGameData = 12;
    static constexpr int OpenMoment = 13;
    static constexpr int HideBanner = 14;
    static constexpr int getBigNativeFlag = 15;  // not sent: the flag is a direct query
    static constexpr int hideBigNative = 16;
    static constexpr int checkBigNative = 17;
    static constexpr int OpenMoreGame = 18;
    static constexpr int showBigNative = 19;
    static constexpr int UmCustomEvent = 20;
    static constexpr int UmCustomEvents = 21;
    static constexpr int switchAccount = 22;
    static constexpr int onLogout = 23;  // not sent by the game
    static constexpr int UmRegisterEvent = 24;
    static constexpr int setGameArchive = 25;
    static constexpr int getGameArchive = 26;
    static constexpr int showNativeInters = 27;
    static constexpr int setVibrator = 28;
};

struct FromAndroid {
    static constexpr int InitSDKSuccessful = 0;
    static constexpr int InitSDKFail = 1;
    static constexpr int LoginSuccess = 2;
    static constexpr int LoginFail = 3;
    static constexpr int Exit = 4;
    static constexpr int onResult = 7;  // the rewarded-video result; msg "1" = watched to the end
    static constexpr int onResourceResult = 8;
    static constexpr int LogOut = 9;
    static constexpr int onSwitchAccount = 10;
    static constexpr int getGameArchive = 12;
};

// The rewarded-video result that earns the reward.
inline constexpr const char* REWARD_COMPLETED = "1";

}  // namespace K4SDK
