/*
 * Sits between the game and the host bridge and decides when a request may go out. Instance()
 * builds the manager together with the callback receiver, and Awake() subscribes it to the client
 * events it handles. Banner and interstitial requests pass gates that Update() reopens on game
 * time. ShowReward() opens a request, then sends ReturnGame and PauseGame over the bus to
 * OnClientEventHandler(), which stops the time scale; a result, a closed screen or a timeout leads
 * to ResumeAfterVideo(). The same frame loop drives the play-time check and two countdowns.
 */
#include "game/host/SDKManager.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameScenes.h"
#include "game/foundation/Version.h"
#include "game/host/K4SDK.h"
#include "game/host/K4SDKCallback.h"
#include "game/host/K4SDKInterface.h"
#include "game/host/TimerTool.h"
#include "game/ui/UiTexts.h"

using Zephyn::ClientEventType;

namespace {

// Decided at compile time; the first matching store wins, and a build for none of them is Other.
SDKManager::StoreEdition BuildEdition() {
    if constexpr (Zephyn::Version::IsXiaoMi()) return SDKManager::StoreEdition::XiaoMi;
    if constexpr (Zephyn::Version::IsOppo()) return SDKManager::StoreEdition::Oppo;
    if constexpr (Zephyn::Version::IsVivo()) return SDKManager::StoreEdition::Vivo;
    if constexpr (Zephyn::Version::IsDouYin()) return SDKManager::StoreEdition::DouYin;
    return SDKManager::StoreEdition::Other;
}

// Fetched anew for each use, because K4SDKInterface::Replace() may have installed another bridge
// since the last one.
K4SDKInterface& Bridge() { return K4SDKInterface::Instance(); }

void Dispatch(ClientEventType type, const Zephyn::EventParams& param = Zephyn::EventParams::Empty()) {
    Zephyn::EventManager::Instance().DispatchClientEvent(type, param);
}

constexpr ClientEventType LISTENS_TO[] = {ClientEventType::ReturnGame, ClientEventType::PauseGame,
                                          ClientEventType::OpenNoAdTip, ClientEventType::OpenNonAge};

}  // namespace

SDKManager::StoreEdition SDKManager::edition = BuildEdition();

// [SECTION] creation

SDKManager* SDKManager::Instance() {
    if (_instance == nullptr) {
        engine::GameObject& object = engine::GameObject::Create("SDKManager");
        _instance = &object.AddComponent<SDKManager>();
        K4SDKCallback::InitCallback();
        SetAdTimeOffest();
        engine::DontDestroyOnLoad(object);
        _instance->Init();
    }
    return _instance;
}

// With an offset of 0 the gates still close after a request, but Update() reopens them on the next
// frame whose deltaTime is above zero. Other keeps the values the fields already have.
void SDKManager::SetAdTimeOffest() {
    switch (edition) {
        case StoreEdition::DouYin:
            mShowBannerOffestTime = DOUYIN_AD_INTERVAL;
            mShowIntersOffestTime = DOUYIN_AD_INTERVAL;
            break;
        case StoreEdition::XiaoMi:
        case StoreEdition::Oppo:
        case StoreEdition::Vivo:
            mShowBannerOffestTime = 0.0f;
            mShowIntersOffestTime = 0.0f;
            break;
        case StoreEdition::Other: break;
    }
}

void SDKManager::Init() {
    stopwatch.Start();
    // Only the exact text "true" turns the check on; a missing preference reads as empty and
    // leaves the flag as it was.
    if (engine::Prefs::GetString(TimerTool::NonAge, "") == "true") {
        TimerTool::IsOpenHealthSystem = true;
        engine::Log::Info("未成年人防沉迷已开启 minors' play-time check on");
    }
}

void SDKManager::Stopwatch::Start() {
    if (running) return;
    running = true;
    startedAt = engine::Time::realtimeSinceStartup();
}

void SDKManager::Stopwatch::Stop() {
    if (!running) return;
    elapsed += engine::Time::realtimeSinceStartup() - startedAt;
    running = false;
}

// Closed spans are summed in elapsed and the running one is added on top: 10 s stored and 2.5 s
// since startedAt give 12.5.
double SDKManager::Stopwatch::Seconds() const {
    return elapsed + (running ? engine::Time::realtimeSinceStartup() - startedAt : 0.0);
}

// Stopping folds the running span into elapsed, and starting again at once keeps the count going.
// Both conversions cut off the fraction: 12.3456 s becomes 12345 ms, then 12.
int SDKManager::GetTime() {
    stopwatch.Stop();
    // Milliseconds first, as the platform's stopwatch counts them, then whole seconds.
    const long long ms = static_cast<long long>(stopwatch.Seconds() * 1000.0);
    stopwatch.Start();
    return static_cast<int>(ms / 1000);
}

void SDKManager::Awake() {
    _instance = this;
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    for (ClientEventType type : LISTENS_TO) bus.RegisterClientEventListener(type, this);
}

void SDKManager::OnDestroy() {
    // Checked first so that destruction during shutdown does not bring a new event bus to life
    // just to unregister from it.
    if (Zephyn::EventManager::HasInstance())
        for (ClientEventType type : LISTENS_TO) Zephyn::EventManager::Instance().UnRegisterClientEventListener(type, this);
    // The time scale is shared by the whole engine, so a manager that goes away during a video has
    // to give it back.
    if (pausedForVideo_) ResumeAfterVideo();
    if (_instance == this) {
        _instance = nullptr;
        // The manager lives as long as the application; losing it ends the application.
        if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RequestQuit();
    }
}

// [SECTION] requests

void SDKManager::Login() {
    // InitCallback() also makes the receiver if it is not there yet, so a login result has
    // somewhere to arrive.
    if (K4SDKCallback::InitCallback().IsLogin) {
        engine::Log::Info("玩家已经登录");
        return;
    }
    Bridge().Login();
}

void SDKManager::ShowBanner(const std::string& msg) {
    if (!mCanShowBanner) return;
    // Closes the gate until Update() has counted mShowBannerOffestTime; calls in between are
    // dropped, not queued.
    mCanShowBanner = false;
    ++bannerRequests_;
    Bridge().ShowBanner(msg);
}

void SDKManager::HidenBanner() { Bridge().HideBanner(); }

// Sends nothing itself: it closes the gate and arms the delay, and Update() asks the bridge once
// INTERS_DELAY has passed. Update() does not look at mCanShowInters for this, since it was closed
// right here.
void SDKManager::ShowInters() {
    if (!mCanShowInters) return;
    mCanShowInters = false;
    IsShow = true;
    timer = 0.0f;
}

// The immediate variant, used when the player returns to the application. It reads the gate but
// does not close it, so it starts no waiting time of its own.
void SDKManager::ShowInters2() {
    if (IntersHeld()) return;
    if (mCanShowInters && Bridge().getIntersFlag()) {
        ++intersRequests_;
        Bridge().ShowInters();
    }
}

void SDKManager::ShowBigNative() {
    if (Bridge().getBigNativeFlag()) Bridge().showBigNative();
}

void SDKManager::HidenBigNative() { Bridge().hideBigNative(); }

void SDKManager::ShowBigNativeInters() {
    if (Bridge().getNativeIntersFlag()) Bridge().showNativeInters();
}

bool SDKManager::IsVideoFlag() { return Bridge().getVideoFlag(); }
bool SDKManager::IsInterFlag() { return Bridge().getIntersFlag(); }
bool SDKManager::IsBigNativeFlag() { return Bridge().getBigNativeFlag(); }
bool SDKManager::IsNativeIntersFlag() { return Bridge().getNativeIntersFlag(); }

void SDKManager::ShowSplash() {
    // The first call in a run shows the splash without looking at the time. Later calls show it
    // again once GetSpawn() has reached 10; below that they try an interstitial, which leaves the
    // recorded splash time unchanged.
    if (!TimerTool::IsHaveShowSplash) {
        Bridge().ShowSplash();
        TimerTool::IsHaveShowSplash = true;
        TimerTool::SetLastDateTime();
    } else if (TimerTool::GetSpawn() < 10) {
        ShowInters2();
    } else {
        Bridge().ShowSplash();
        TimerTool::SetLastDateTime();
    }
}

void SDKManager::Exit() { Bridge().Exit(); }

void SDKManager::QueryGameDate(const std::string& url) { Bridge().queryGameData(url); }

void SDKManager::UmCustomeEvent(const std::string& eventName) { Bridge().UmCustomEvent(eventName); }

// [SECTION] rewarded video

bool SDKManager::ShowReward(engine::GameObject* askingScreen) {
    // Both refusals come before anything is opened or paused, so an earlier open request survives
    // them. Only the missing video raises a tip; for a missing network the caller has just the
    // false result.
    if (engine::Services::application().internetReachability() == engine::NetworkReachability::NotReachable) {
        engine::Log::Info("无网络，激励视频不可用 no network: rewarded video refused");
        return false;
    }
    if (!IsVideoFlag()) {
        Dispatch(ClientEventType::OpenNoAdTip);
        return false;
    }
    K4SDKInterface& bridge = Bridge();
    // A copy, so assigning OnRewardVideo for a later offer does not change who is paid by this
    // request.
    K4SDKInterface::RewardVideo offer = bridge.OnRewardVideo;
    if (!offer) engine::Log::Warn("激励视频回调为空 rewarded video asked for with an empty slot: its result pays nothing");
    // Whatever the result, the game goes on; then the offer decides on the code.
    bridge.OpenRewardRequest([offer](const std::string& code) {
        // Looked up when the result arrives instead of capturing this, because the manager may
        // have been destroyed while the video played.
        if (SDKManager* manager = Existing()) manager->ResumeAfterVideo();
        if (offer) offer(code);
    });
    ++rewardRequests_;
    // ReturnGame clears the first-return flags, so coming back from the video does not itself
    // bring up an advertisement. PauseGame then stops the game time.
    Dispatch(ClientEventType::ReturnGame);
    Dispatch(ClientEventType::PauseGame);
    // Set before the bridge is asked: a result delivered from inside ShowReward() runs
    // ResumeAfterVideo(), and storing the screen after that would leave a stale one behind.
    videoAskedAt_ = engine::Time::realtimeSinceStartup();
    videoScreen_ = askingScreen;
    // Kept apart from the pointer so that CheckVideoWait() can tell a request that named no screen
    // from one whose screen is gone.
    videoScreenGiven_ = askingScreen != nullptr;
    bridge.ShowReward();
    return true;
}

bool SDKManager::ShowRewardVideo(const std::string& offer, std::function<void()> onCompleted,
                                 engine::GameObject* askingScreen) {
    // Has to be assigned before ShowReward(), which copies the slot into the request. The slot
    // keeps this handler even when the video is refused.
    Bridge().OnRewardVideo = [offer, onCompleted = std::move(onCompleted)](const std::string& code) {
        if (code != K4SDK::REWARD_COMPLETED) {
            engine::Log::Info("激励视频未完成 rewarded video for " + offer + " not completed (" + code + "): no reward");
            return;
        }
        engine::Log::Info("激励视频完成 rewarded video for " + offer + " completed");
        if (onCompleted) onCompleted();
    };
    return ShowReward(askingScreen);
}

void SDKManager::RewardVideoCallBack() { Bridge().DeliverRewardResult(K4SDK::REWARD_COMPLETED); }

// Goes through the same delivery as a completion, so a close that follows a paid result finds no
// open request and is dropped.
void SDKManager::RewardVideoClosed() { Bridge().DeliverRewardResult("0"); }

void SDKManager::ResumeAfterVideo() {
    // Several paths end the wait, and the first one wins. Without this check a late result would
    // overwrite a time scale the game has changed since.
    if (!pausedForVideo_) return;
    pausedForVideo_ = false;
    videoScreen_ = nullptr;
    videoScreenGiven_ = false;
    engine::Time::SetTimeScale(timeScaleBeforeVideo_);
}

void SDKManager::CheckVideoWait() {
    if (!pausedForVideo_) return;
    // The request stays open: a result that still comes pays the offer once.
    if (videoScreenGiven_ && !(videoScreen_ && videoScreen_->activeInHierarchy())) {
        engine::Log::Info("请求视频的界面已关闭，游戏继续 the screen that asked for the video closed: game time goes on");
        ResumeAfterVideo();
    } else if (engine::Time::realtimeSinceStartup() - videoAskedAt_ >= VIDEO_ANSWER_SECONDS) {
        // Measured in real time, because game time stands still during the wait.
        engine::Log::Warn("激励视频无应答，游戏继续 no answer to the rewarded video after " +
                          std::to_string(static_cast<int>(VIDEO_ANSWER_SECONDS)) + " s: game time goes on");
        ResumeAfterVideo();
    }
}

// [SECTION] each frame

bool SDKManager::IntersHeld() const {
    if (!firstScreenAfterSplash_) return false;
    engine::Log::Info("启动后的第一屏不显示插屏 interstitial dropped: the first screen after the splash");
    return true;
}

void SDKManager::Update() {
    // The screen a player meets after the splash is theirs: no interstitial stacks over it.
    if (const std::string& scene = engine::SceneManager::GetActiveSceneName(); scene != sceneSeen_) {
        // True only for the scene entered directly from the splash; the next scene change compares
        // against that scene and clears it.
        firstScreenAfterSplash_ = sceneSeen_ == GameScenes::SPLASH;
        sceneSeen_ = scene;
    }
    if (engine::Services::application().isAndroid()) {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Exit();
        if (engine::Input::GetKeyDown(engine::KeyCode::Home)) Exit();
    }

    CheckVideoWait();

    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    offsetRealTime = now - lastRealTime;
    lastRealTime = now;

    if (IsShow) {
        // Real time, so the delay runs out while the game's time scale is 0 too.
        timer += offsetRealTime;
        if (timer >= INTERS_DELAY) {
            // One attempt per ShowInters(): if the screen is held or no interstitial is ready, the
            // request is dropped below without a retry, and the counter stays unchanged.
            if (!IntersHeld() && Bridge().getIntersFlag()) {
                ++intersRequests_;
                Bridge().ShowInters();
            }
            timer = 0.0f;
            IsShow = false;
        }
    }

    const float dt = engine::Time::deltaTime();
    // Both gates count game time, so they stand still while a video holds the time scale at 0.
    if (!mCanShowBanner) {
        mBannerTimer += dt;
        if (mBannerTimer > mShowBannerOffestTime) {
            mBannerTimer = 0.0f;
            mCanShowBanner = true;
        }
    }
    if (!mCanShowInters) {
        mIntersTimer += dt;
        if (mIntersTimer > mShowIntersOffestTime) {
            mIntersTimer = 0.0f;
            mCanShowInters = true;
        }
    }

    if (TimerTool::IsOpenHealthSystem) {
        mTimerAdd += dt;
        // Once the limit is reached, OpenNonAge is raised again at every period, because the play
        // time read by GetTime() only grows.
        if (mTimerAdd > NON_AGE_CHECK_PERIOD) {
            CheckNonAge();
            mTimerAdd = 0.0f;
        }
    }
    CheckAudoAttack(dt);
    SecDownTimer(dt);
}

void SDKManager::CheckNonAge() {
    if (GetTime() >= TimerTool::GameTime) Dispatch(ClientEventType::OpenNonAge);
}

void SDKManager::CheckAudoAttack(float dt) {
    if (TimerTool::AUTOTIMER() < 1) return;
    intervalTime -= dt;
    if (intervalTime > 0.0f) return;
    // Adds a second instead of resetting, so the overshoot is carried: 0.1 left and a frame of 0.3
    // give -0.2, then 0.8. After a long frame the interval stays at or below zero and the
    // following frames catch up, one count each.
    intervalTime += 1.0f;
    TimerTool::SetAUTOTIMER(TimerTool::AUTOTIMER() - 1);
    Dispatch(ClientEventType::RefeshAutoTimer, {CountDownText(TimerTool::AUTOTIMER())});
    if (TimerTool::AUTOTIMER() <= 0) {
        engine::Log::Info("停止自动攻击");
        Dispatch(ClientEventType::StopAutoAttack);
    }
}

void SDKManager::SecDownTimer(float dt) {
    if (TimerTool::ADTime < 1) return;
    totalTime += dt;
    if (totalTime < 1.0f) return;
    --TimerTool::ADTime;
    Dispatch(ClientEventType::SetTimer, {CountDownText(TimerTool::ADTime)});
    // Starts again from zero, unlike the countdown above: 0.9 plus a frame of 0.3 makes 1.2, takes
    // one second off ADTime and carries nothing over.
    totalTime = 0.0f;
}

std::string SDKManager::CountDownText(int seconds) {
    // Negative input shows as 00:00. Minutes are not wrapped into hours: 125 gives 02:05 and 3600
    // gives 60:00.
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void SDKManager::OnApplicationPause(bool paused) {
    // Only the return to the foreground matters. A cleared flag makes that return pass without an
    // advertisement and sets the flag, so the next return shows one.
    if (paused) return;
    switch (edition) {
        case StoreEdition::XiaoMi:
        case StoreEdition::DouYin:
            if (TimerTool::IsFirstShowInters)
                ShowInters2();
            else
                TimerTool::IsFirstShowInters = true;
            break;
        case StoreEdition::Oppo:
        case StoreEdition::Vivo:
            if (TimerTool::IsFirstShowSplash)
                ShowSplash();
            else
                TimerTool::IsFirstShowSplash = true;
            break;
        case StoreEdition::Other: break;
    }
}

// [SECTION] events

void SDKManager::OnClientEventHandler(ClientEventType type, const Zephyn::EventParams&) {
    switch (type) {
        case ClientEventType::ReturnGame:
            // Clears the flag that OnApplicationPause() reads for this edition, so the next return
            // to the foreground is skipped.
            if (edition == StoreEdition::XiaoMi || edition == StoreEdition::DouYin) TimerTool::IsFirstShowInters = false;
            if (edition == StoreEdition::Oppo || edition == StoreEdition::Vivo) TimerTool::IsFirstShowSplash = false;
            break;
        case ClientEventType::PauseGame:
            // The video covers the game: nothing moves until its result comes back.
            if (!pausedForVideo_) {
                pausedForVideo_ = true;
                // Saved only on the first pause: a second PauseGame would store the 0 set here,
                // and ResumeAfterVideo() would leave the game frozen.
                timeScaleBeforeVideo_ = engine::Time::timeScale();
                engine::Time::SetTimeScale(0.0f);
                engine::Log::Info("游戏暂停，等待视频结果 game paused while the video plays");
            }
            break;
        case ClientEventType::OpenNoAdTip:
            engine::Log::Info("暂无视频 no rewarded video available");
            Dispatch(ClientEventType::ShowTip, {UiTexts::Get("tip.noVideo")});
            break;
        case ClientEventType::OpenNonAge:
            engine::Log::Info("未成年人游戏时间已到 minors' play time is up");
            Dispatch(ClientEventType::ShowTip, {UiTexts::Get("tip.playTimeUp")});
            break;
        default: break;
    }
}

void SDKManager::Describe(nlohmann::json& out) const {
    out["mCanShowBanner"] = mCanShowBanner;
    out["mCanShowInters"] = mCanShowInters;
    out["IsShow"] = IsShow;
    out["bannerRequests"] = bannerRequests_;
    out["intersRequests"] = intersRequests_;
    out["rewardRequests"] = rewardRequests_;
    // Reports the pause, not the request: after CheckVideoWait() gives up this is false although a
    // result can still be delivered.
    out["videoPlaying"] = pausedForVideo_;
    out["firstScreenAfterSplash"] = firstScreenAfterSplash_;
}
