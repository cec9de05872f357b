// The SDK manager's pacing, rewarded-video checks, count-downs, returns from the background and
// the minors' play-time check, over the Android bridge and a recording host.
#include "game/host/SDKManager.h"

#include <gtest/gtest.h>

#include "HostFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/host/K4SDK.h"
#include "game/host/K4SDKCallback.h"

namespace vextor_test_host {
namespace {

using K4SDK::SendAndroid;
using Zephyn::ClientEventType;

// SDKManager::Instance() is called after the base set-up, so each test starts with a manager in
// place. Most tests then move time with Frames or Seconds and read the codes that reached the
// recording host.
class SdkManager : public HostFixture {
protected:
    SDKManager* sdk = nullptr;
    void SetUp() override {
        HostFixture::SetUp();
        sdk = SDKManager::Instance();
    }
};

// The manager creates the receiver itself, which is why later tests use K4SDKCallback::_instance
// without calling InitCallback.
TEST_F(SdkManager, IsOnePersistentObjectThatMakesTheReceiver) {
    EXPECT_EQ(SDKManager::Instance(), sdk);
    EXPECT_TRUE(sdk->gameObject().isPersistent());
    ASSERT_NE(K4SDKCallback::_instance, nullptr);
    EXPECT_TRUE(K4SDKCallback::_instance->gameObject().isPersistent());
}

TEST_F(SdkManager, BannerIntervalPerEdition) {
    // DouYin: one banner request every 15 s of game time; a request in between is dropped.
    SDKManager::edition = SDKManager::StoreEdition::DouYin;
    // The intervals are static values derived from the edition, so this has to be called again
    // after each change of edition.
    SDKManager::SetAdTimeOffest();
    EXPECT_EQ(SDKManager::mShowBannerOffestTime, 15.0f);
    sdk->ShowBanner("0");
    // Requests fall at 0, 5 and 16 seconds: the second is inside the 15 second interval, the third
    // past it.
    Seconds(5.0);
    sdk->ShowBanner("0");
    EXPECT_EQ(CountOf(SendAndroid::BannerAD), 1);
    Seconds(11.0);
    sdk->ShowBanner("0");
    EXPECT_EQ(CountOf(SendAndroid::BannerAD), 2);

    // XiaoMi, Oppo, Vivo: no interval, so a dropped request can be repeated in the next frame.
    for (auto edition : {SDKManager::StoreEdition::XiaoMi, SDKManager::StoreEdition::Oppo, SDKManager::StoreEdition::Vivo}) {
        SDKManager::edition = edition;
        SDKManager::SetAdTimeOffest();
        EXPECT_EQ(SDKManager::mShowBannerOffestTime, 0.0f);
        EXPECT_EQ(SDKManager::mShowIntersOffestTime, 0.0f);
        // Moves game time well past the last accepted banner, so the first request of each edition
        // is not dropped because of the one before.
        Seconds(16.0);
        host->calls.clear();
        sdk->ShowBanner("0");
        // Even with an interval of 0 some game time has to pass, and none does within a frame.
        sdk->ShowBanner("0");
        EXPECT_EQ(CountOf(SendAndroid::BannerAD), 1) << "the same frame";
        Frames(1);
        sdk->ShowBanner("0");
        EXPECT_EQ(CountOf(SendAndroid::BannerAD), 2) << "the next frame";
    }
}

// The wait runs on unscaled time. Were it on game time, the request would never go out while the
// scale is 0, as it is behind a paused screen.
TEST_F(SdkManager, InterstitialWaitsThreeTenthsOfARealSecondEvenWithGameTimeStopped) {
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    sdk->ShowInters();
    sdk->ShowInters();  // dropped: the first one is accepted and waits
    Seconds(0.25);
    EXPECT_EQ(CountOf(SendAndroid::ShowInterVideo), 0) << "not before 0.3 s";
    // Brings the total to 0.35 s, just past the 0.3 s wait.
    Seconds(0.1);
    EXPECT_EQ(CountOf(SendAndroid::ShowInterVideo), 1);
    Seconds(1.0);
    // A further second brings no second request: the dropped one was not queued.
    EXPECT_EQ(CountOf(SendAndroid::ShowInterVideo), 1);
    // IsShow marks a request that is still waiting, so it has to fall back to false once the wait
    // is over.
    EXPECT_FALSE(sdk->IsShow);

    // With the host's interstitial flag down the accepted request is skipped.
    engine::Time::SetTimeScale(1.0f);
    // Game time has stood still since the first request; this frame moves it on before the next
    // one is made.
    Frames(1);
    host->answers["getIntersFlag"] = false;
    sdk->ShowInters();
    Seconds(0.5);
    EXPECT_EQ(CountOf(SendAndroid::ShowInterVideo), 1);
    // The mark is cleared for a skipped request too.
    EXPECT_FALSE(sdk->IsShow);
}

// The checks run in a fixed order: the network first, then the host's video flag. Without a
// network the refusal is silent, while a missing video raises the two tip events.
TEST_F(SdkManager, RewardedVideoIsRefusedWithoutNetworkAndTipsWithoutAVideo) {
    // ReturnGame and PauseGame are watched as well, so a refused video that paused the game would
    // show up as extra records.
    EventJournal events({ClientEventType::ReturnGame, ClientEventType::PauseGame, ClientEventType::OpenNoAdTip,
                         ClientEventType::ShowTip});
    int paid = 0;
    app->reachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(sdk->ShowRewardVideo("test", [&paid] { ++paid; }));
    EXPECT_TRUE(events.records.empty());
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(host->queries.empty()) << "not even the video flag is asked";

    app->reachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    host->answers["getVideoFlag"] = false;
    EXPECT_FALSE(sdk->ShowRewardVideo("test", [&paid] { ++paid; }));
    ASSERT_EQ(events.records.size(), 2u);
    EXPECT_EQ(events.records[0].type, ClientEventType::OpenNoAdTip);
    EXPECT_EQ(events.records[1].type, ClientEventType::ShowTip);
    EXPECT_EQ(events.records[1].text, "暂时没有可观看的视频，请稍后再试");
    EXPECT_TRUE(host->calls.empty());
    // A refusal must leave no request open, or a later message could pay for a video that was
    // never shown.
    EXPECT_FALSE(K4SDKInterface::Instance().HasOpenRewardRequest());

    // A stray completion now pays nothing: nothing was asked of the host.
    K4SDKCallback::_instance->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"1\"}");
    EXPECT_EQ(paid, 0);
}

// An accepted video raises ReturnGame, then PauseGame, and sets the time scale to 0. The result
// message is what sets the scale back to 1, whether or not it pays.
TEST_F(SdkManager, RewardedVideoPausesTheGameUntilItsResultAndPaysOnce) {
    EventJournal events({ClientEventType::ReturnGame, ClientEventType::PauseGame});
    int paid = 0;
    Frames(1);
    ASSERT_TRUE(sdk->ShowRewardVideo("test", [&paid] { ++paid; }));
    ASSERT_EQ(events.records.size(), 2u);
    EXPECT_EQ(events.records[0].type, ClientEventType::ReturnGame);
    EXPECT_EQ(events.records[1].type, ClientEventType::PauseGame);
    // The full list is compared, so the video request is the only message sent to the host.
    EXPECT_EQ(Codes(), std::vector<int>{SendAndroid::ShowRewardedVideo});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const double before = engine::Time::time();
    Seconds(1.0);
    EXPECT_EQ(engine::Time::time(), before) << "the game stands still behind the video";

    // The first message pays and closes the request; the second finds none open, so paid stays at
    // 1.
    K4SDKCallback::_instance->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"1\"}");
    K4SDKCallback::_instance->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"1\"}");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // A video closed early resumes the game and pays nothing.
    ASSERT_TRUE(sdk->ShowRewardVideo("test", [&paid] { ++paid; }));
    // The code "0" still reaches the manager's handler, which has to lift the pause without
    // calling the payment.
    K4SDKCallback::_instance->recieveMessageFromAndroid("{\"type\":7,\"msg\":\"0\"}");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The count is lowered before its text is sent, so a start of 300 first shows 299, which is 04:59.
TEST_F(SdkManager, PropCoolDownCountsWholeSecondsDownToZero) {
    EventJournal events({ClientEventType::SetTimer});
    Frames(1);
    KestroTool::ADTime = 300;
    Seconds(0.95);
    EXPECT_TRUE(events.records.empty()) << "not before a full second";
    // 1.05 s in total, enough for exactly one tick.
    Seconds(0.1);
    EXPECT_EQ(events.TextsOf(ClientEventType::SetTimer), std::vector<std::string>{"04:59"});
    Seconds(0.5);
    EXPECT_EQ(events.records.size(), 1u);
    // Each tick needs a full second of frame time, the overshoot dropped: a little over 300 s.
    Seconds(296.0);
    // 299 seconds were left after the first tick, and less than 297 have passed since, so the
    // count cannot have run out yet.
    EXPECT_GT(KestroTool::ADTime, 0);
    Seconds(20.0);
    const auto texts = events.TextsOf(ClientEventType::SetTimer);
    // One text for each second from 299 down to 0, and none after zero although time ran on.
    ASSERT_EQ(texts.size(), 300u);
    // Index 59 is the sixtieth tick: 300 - 60 = 240 seconds, or four minutes.
    EXPECT_EQ(texts[59], "04:00");
    EXPECT_EQ(texts.back(), "00:00");
    EXPECT_EQ(KestroTool::ADTime, 0);
}

// Unlike the prop count-down, this one ticks at once, so a start of 600 shows 09:59 after a single
// frame.
TEST_F(SdkManager, AutoAttackTicksInTheFirstFrameAndStopsAfterZero) {
    EventJournal events({ClientEventType::RefeshAutoTimer, ClientEventType::StopAutoAttack});
    KestroTool::SetAUTOTIMER(600);
    Frames(1);
    EXPECT_EQ(events.TextsOf(ClientEventType::RefeshAutoTimer), std::vector<std::string>{"09:59"});
    Seconds(601.0);
    const auto ticks = events.TextsOf(ClientEventType::RefeshAutoTimer);
    // 600 ticks cover 599 down to 0. The stop event comes after them and only once, so the zero is
    // shown before the attack ends.
    ASSERT_EQ(ticks.size(), 600u);
    EXPECT_EQ(ticks.back(), "00:00");
    ASSERT_EQ(events.records.back().type, ClientEventType::StopAutoAttack);
    EXPECT_EQ(events.TextsOf(ClientEventType::StopAutoAttack).size(), 1u);
}

// Minutes are not carried into hours and may take three digits: 6000 / 60 gives "100:00". A
// negative count is shown as zero.
TEST_F(SdkManager, CountDownTexts) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {299, "04:59"},
                                                 {3600, "60:00"}, {6000, "100:00"}, {-3, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(SDKManager::CountDownText(seconds), text) << seconds;
}

TEST_F(SdkManager, ReturnFromTheBackgroundPerEdition) {
    // XiaoMi: the first return already shows an interstitial; a return from a rewarded video does not.
    Frames(1);
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    // No frame has run since the return, so this interstitial skips the 0.3 s wait of ShowInters.
    EXPECT_EQ(CountOf(SendAndroid::ShowInterVideo), 1);
    Frames(1);
    // Marks the next return as coming from a video. That return uses up the mark, so the one after
    // it shows an interstitial again.
    ASSERT_TRUE(sdk->ShowReward());
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(CountOf(SendAndroid::ShowInterVideo), 1);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(CountOf(SendAndroid::ShowInterVideo), 2);

    // Oppo: the first return shows nothing; the second a splash, or an interstitial within 10 s of one.
    host->calls.clear();
    SDKManager::edition = SDKManager::StoreEdition::Oppo;
    // The XiaoMi returns above do not count here: this is still the first one for Oppo. No pause
    // is needed before it, as the false value alone is taken for a return.
    runtime.SetApplicationPaused(false);
    EXPECT_TRUE(host->calls.empty());
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(Codes(), std::vector<int>{SendAndroid::ShowSplash});
    // A single frame keeps the next return far inside the 10 seconds after the splash, so it gets
    // the interstitial.
    Frames(1);
    runtime.SetApplicationPaused(false);
    EXPECT_EQ(Codes(), (std::vector<int>{SendAndroid::ShowSplash, SendAndroid::ShowInterVideo}));
}

TEST_F(SdkManager, BackKeyExitsOnAndroidOnly) {
    engine::Input::QueueKey(engine::KeyCode::Escape);
    // Lets the first key run its course before the platform changes, so it cannot add to the count
    // of 2 below.
    Frames(2);
    EXPECT_EQ(CountOf(SendAndroid::Exit), 0);
    app->SetPlatform(engine::RuntimePlatform::Android);
    engine::Input::QueueKey(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Home);
    Frames(1);
    // Escape and Home each send one Exit.
    EXPECT_EQ(CountOf(SendAndroid::Exit), 2);
}

// GameTime is the limit in seconds, lowered to 60 here to keep the test short.
TEST_F(SdkManager, MinorsPlayTimeCheckOnlyWhenStoredAndOnlyPastTheLimit) {
    EventJournal events({ClientEventType::OpenNonAge});
    KestroTool::GameTime = 60;
    Seconds(75.0);
    EXPECT_TRUE(events.records.empty()) << "off unless the store says \"nonage\" is \"true\"";

    engine::Prefs::SetString(KestroTool::NonAge, "true");
    engine::GameObject* object = &sdk->gameObject();
    // The stored setting takes effect on a newly made manager, so the old one is destroyed and a
    // frame is run before Instance() is called again.
    engine::Destroy(object);
    Frames(1);
    runtime.quitRequested();
    sdk = SDKManager::Instance();
    EXPECT_TRUE(KestroTool::IsOpenHealthSystem);
    // The 75 seconds played before do not count; otherwise the limit would already be passed here.
    Seconds(55.0);
    EXPECT_TRUE(events.records.empty()) << "under the limit";
    // 66 seconds in total gives the first event, and 76.5 seconds the second.
    Seconds(11.0);
    EXPECT_EQ(events.records.size(), 1u);
    Seconds(10.5);
    EXPECT_EQ(events.records.size(), 2u) << "again at every check once past it";
    // A static value that outlives the test, so it is raised again for whatever runs next.
    KestroTool::GameTime = 3600;
}

}  // namespace
}  // namespace vextor_test_host
