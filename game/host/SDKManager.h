#pragma once
// The single facade through which the game asks the host SDK for advertisements, login, analytics
// and exit, with the game's own rules on top of the bridge: minimum intervals between banner and
// between interstitial requests (per store edition), the 0.3 s real-time delay before an
// interstitial, the network and availability check before a rewarded video, what a return from the
// background shows (per edition; never an interstitial over the first screen after the splash),
// the back-key exit on Android, the one-second count-downs of the
// auto-attack and of the prop-reward cool-down, and the minors' play-time check.
//
// A persistent object made by the first Instance() call, which also makes the host receiver and
// starts the play-time stopwatch (Init): the check counts from start-up and is on only when the
// stored "nonage" text is "true". The reward and simulated-advertisement dialogs it asks for are
// made by the scene builders; its count-downs and the play-time limit are kept in TimerTool.
//
// Offers of a reward use ShowRewardVideo(offer, onCompleted): the handler runs at most once, when
// the host reports that video watched to the end, even if the result comes late or twice, and even
// after the offering screen has gone (the player earned it; the handler must then not touch the
// screen's objects without checking them). While a video plays, game time stands still (PauseGame)
// until its result, until the screen that asked closes, or for VIDEO_ANSWER_SECONDS of real time
// at most: a host that never answers cannot freeze the game. A result after that is still paid.
//
// Sections: [creation] [requests] [rewarded video] [each frame] [events].
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/foundation/IClientEventListener.h"

class SDKManager : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    enum class StoreEdition { XiaoMi, Oppo, Vivo, DouYin, Other };

    // [SECTION] pacing state (names as the game's documents give them, misspellings included)
    float timer = 0.0f;  // real seconds since an interstitial was accepted
    bool IsShow = false;  // an accepted interstitial waits for its delay
    float offsetRealTime = 0.0f;
    float lastRealTime = 0.0f;
    static inline float mShowBannerOffestTime = 0.0f;
    static inline float mShowIntersOffestTime = 0.0f;
    float mBannerTimer = 0.0f;
    float mIntersTimer = 0.0f;
    bool mCanShowBanner = true;
    bool mCanShowInters = true;
    float mTimerAdd = 0.0f;  // game seconds since the last play-time check
    float intervalTime = 0.0f;  // what is left of the current auto-attack second
    float totalTime = 0.0f;  // game seconds toward the next prop-reward tick

    static constexpr float INTERS_DELAY = 0.3f;
    static constexpr float NON_AGE_CHECK_PERIOD = 10.0f;
    static constexpr float DOUYIN_AD_INTERVAL = 15.0f;
    // Real seconds a rewarded video may keep game time stopped without an answer from the host.
    static constexpr double VIDEO_ANSWER_SECONDS = 60.0;

    // The build's store edition; tests try the others.
    static StoreEdition edition;

    // [creation]
    // The manager, made with its persistent object "SDKManager" on first use.
    static SDKManager* Instance();
    // The manager if one exists; never makes one.
    static SDKManager* Existing() { return _instance; }
    // Both intervals for `edition`: 15 s on DouYin, 0 on XiaoMi, Oppo and Vivo, unchanged otherwise.
    static void SetAdTimeOffest();
    // Starts the play-time stopwatch; a stored "nonage" of "true" turns the minors' check on.
    void Init();
    // Whole seconds on the stopwatch.
    int GetTime();

    // [requests]
    void Login();
    void ShowBanner(const std::string& msg);
    void HidenBanner();
    void ShowInters();
    void ShowInters2();
    void ShowBigNative();
    void HidenBigNative();
    void ShowBigNativeInters();
    bool IsVideoFlag();
    bool IsInterFlag();
    bool IsBigNativeFlag();
    bool IsNativeIntersFlag();
    void ShowSplash();
    void Exit();
    void QueryGameDate(const std::string& url);
    void UmCustomeEvent(const std::string& eventName);

    // [rewarded video]
    // Asks the host for a rewarded video for the handler now in the bridge's OnRewardVideo slot.
    // False when refused: no network (silently), or no video available (OpenNoAdTip).
    // `askingScreen`, the panel that offers the reward: game time goes on once it closes.
    bool ShowReward(engine::GameObject* askingScreen = nullptr);
    // Fills the slot for `offer` (named in the log) and asks for a video; `onCompleted` runs once,
    // only for a video watched to the end. False when refused.
    bool ShowRewardVideo(const std::string& offer, std::function<void()> onCompleted,
                         engine::GameObject* askingScreen = nullptr);
    // The simulated host's "watched to the end" for the open request (the desktop video dialog).
    void RewardVideoCallBack();
    // The same for a video closed early: the request ends and nothing is granted.
    void RewardVideoClosed();
    bool IsVideoPlaying() const { return pausedForVideo_; }

    // [each frame] and lifecycle
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // [events]: ReturnGame re-arms the return-from-background flag; PauseGame stops game time until
    // the video's result; OpenNoAdTip and OpenNonAge become a tip for the player.
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;
    void Describe(nlohmann::json& out) const override;

    // "mm:ss" of a count-down, at least two digits each.
    static std::string CountDownText(int seconds);

private:
    void CheckNonAge();
    void CheckAudoAttack(float dt);
    void SecDownTimer(float dt);
    void ResumeAfterVideo();
    // Each frame while a video stops game time: the asking screen closed, or no answer for too long.
    void CheckVideoWait();
    // True (logged) while no interstitial may show: the first screen after the splash.
    bool IntersHeld() const;

    static inline SDKManager* _instance = nullptr;

    // The play-time stopwatch, on real time.
    struct Stopwatch {
        bool running = false;
        double startedAt = 0.0;
        double elapsed = 0.0;  // seconds of finished runs
        void Start();
        void Stop();
        double Seconds() const;
    } stopwatch;

    std::string sceneSeen_;  // the active scene at the last frame
    bool firstScreenAfterSplash_ = false;
    bool pausedForVideo_ = false;
    float timeScaleBeforeVideo_ = 1.0f;
    double videoAskedAt_ = 0.0;  // real time of the request that stopped game time
    engine::Ref<engine::GameObject> videoScreen_;  // the screen that asked, if it said
    bool videoScreenGiven_ = false;
    int bannerRequests_ = 0;
    int intersRequests_ = 0;
    int rewardRequests_ = 0;
};
