// The dialogs and their openers as the real scene builders place them: each control opens its
// dialog, and each dialog closes again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/RecordingApplication.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/UiCanvas_RewardVideo.h"
#include "game/progression/KestroTool.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/SplashScene.h"

namespace {

using engine::Prefs;
using Zephyn::ClientEventType;

// Adds a recording application and a fixed, already claimed day to the scene fixture, so opened
// links can be inspected and no sign-in prompt covers the buttons.
class SceneDialogs : public vextor_test::FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        // The service registry takes ownership; the raw pointer is kept only to read what was
        // recorded.
        application = &engine::Services::Use(std::make_unique<engine::RecordingApplication>());
        // A day already claimed, so the sign-in prompt stays out of the way.
        SetClock("2027-01-05T09:00:00");
        // One hour before the clock set above and on the same calendar date, which is what makes
        // the day count as claimed.
        Prefs::SetString("lastDay", "2027-01-05T08:00:00");
    }
    void Dispatch(ClientEventType kind) { Zephyn::EventManager::Instance().DispatchClientEvent(kind); }
    engine::RecordingApplication* application = nullptr;
};

// Walks one chain of dialogs in order: settings, contact, mail link, then back out. Each step
// needs the dialog opened by the one before it, so a failed click ends the test.
TEST_F(SceneDialogs, StartSettingsHoldTheSwitchesAndLeadToTheContactDialogAndItsMailLink) {
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    EXPECT_FALSE(Shown("Canvas/ContactButton")) << "the round contact button belongs to other editions";
    ASSERT_TRUE(Click("Canvas/SettingsButton"));
    ASSERT_TRUE(Shown("Canvas/SettingPanel"));

    ASSERT_TRUE(Click("Canvas/SettingPanel/Card/MusicToggle"));
    // The fallback is the opposite of the expected value, here and after the second click, so a
    // switch that stored nothing would fail both times.
    EXPECT_EQ(Prefs::GetInt(GamePrefs::AUDIO_MUSIC, 1), 0);
    ASSERT_TRUE(Click("Canvas/SettingPanel/Card/MusicToggle"));
    EXPECT_EQ(Prefs::GetInt(GamePrefs::AUDIO_MUSIC, 0), 1);

    ASSERT_TRUE(Click("Canvas/SettingPanel/Card/ContactUsButton"));
    ASSERT_TRUE(Shown("Canvas/EmailPanel"));
    ASSERT_TRUE(Click("Canvas/EmailPanel/Card/MailLink"));
    // Comparing the whole list also proves that the link was opened once and that nothing else was
    // opened.
    EXPECT_EQ(application->openedUrls, (std::vector<std::string>{"mailto:support@vextor.example"}));
    ASSERT_TRUE(Click("Canvas/EmailPanel/Btn_Close_UserPanel"));
    EXPECT_FALSE(Shown("Canvas/EmailPanel"));
    EXPECT_TRUE(Shown("Canvas/SettingPanel")) << "back to the settings it was opened from";
    ASSERT_TRUE(Click("Canvas/SettingPanel/CloseButton_SettingPanel"));
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));

    // After a reload the dialogs of the new scene answer, and the switch shows the stored value.
    Prefs::SetInt(GamePrefs::AUDIO_MUSIC, 0);
    // The switch was last left on, so showing off after this load can only come from the stored 0.
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    ASSERT_TRUE(Click("Canvas/SettingsButton"));
    EXPECT_FALSE(Object("Canvas/SettingPanel/Card/MusicToggle").GetComponent<engine::Toggle>()->isOn());
    ASSERT_TRUE(Click("Canvas/SettingPanel/CloseButton_SettingPanel"));
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
}

TEST_F(SceneDialogs, TheCoinShopButtonsOfStartAndMainOpenTheCoinDialogWhichCloses) {
    // Both scenes happen to use the same button path; pairing them keeps the path free to differ
    // per scene.
    for (const auto& [scene, button] : {std::pair<std::string, std::string>{GameScenes::MAIN_SCENE_START,
                                                                           "Canvas/CoinCounter/CoinShopButton"},
                                        {GameScenes::GAMEPLAY_SCENE_MAIN, "Canvas/CoinCounter/CoinShopButton"}}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Frames(1);
        // Means something in the second round too, because the first round closed the dialog
        // before the next load.
        EXPECT_FALSE(Shown("UiCanvas_CoinPanel"));
        ASSERT_TRUE(Click(button));
        ASSERT_TRUE(Shown("UiCanvas_CoinPanel"));
        ASSERT_TRUE(Click("UiCanvas_CoinPanel/Panel/AD/Panel/Close"));
        EXPECT_FALSE(Shown("UiCanvas_CoinPanel"));
    }
}

TEST_F(SceneDialogs, TheNotEnoughCoinsDialogAndTheTipOpenOnTheirEventsInScenesEnteredDirectly) {
    for (const std::string scene : {GameScenes::MAIN_SCENE_START, GameScenes::GAMEPLAY_SCENE_MAIN}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Frames(1);
        // This event carries its text as a payload, so it bypasses the Dispatch helper, which
        // sends none.
        Zephyn::EventManager::Instance().DispatchClientEvent(ClientEventType::ShowTip, {std::string("暂无广告")});
        EXPECT_TRUE(Shown("TipCanvas"));
        EXPECT_EQ(TextOf("TipCanvas/Card/TipText"), "暂无广告");
        // Long enough for the tip to leave by itself; nothing in the test closes it.
        Seconds(2.1);
        EXPECT_FALSE(Shown("TipCanvas"));
        EXPECT_FALSE(Shown("UiCanvas_CodeNotEnough"));
        Dispatch(ClientEventType::ShowNotEnoughMoneyPanel);
        ASSERT_TRUE(Shown("UiCanvas_CodeNotEnough"));
        ASSERT_TRUE(Click("UiCanvas_CodeNotEnough/Card/CloseBtn"));
        EXPECT_FALSE(Shown("UiCanvas_CodeNotEnough"));
    }
    int dialogs = 0;
    // Walks all runtime objects by name and skips those destroyed but still listed. Two scenes
    // have been loaded by now, so a fresh pair per load would give 4 instead of 2.
    for (const auto& o : runtime.objects())
        if (!o->isDestroyed() && (o->name == "UiCanvas_CodeNotEnough" || o->name == "TipCanvas")) ++dialogs;
    EXPECT_EQ(dialogs, 2) << "each made once, kept across loads";

    // The loop closed the dialog, so it has to be opened again before its video button can be
    // clicked.
    Dispatch(ClientEventType::ShowNotEnoughMoneyPanel);
    // Taken before the click, so the comparison below holds whatever balance the store started
    // with.
    const int coins = KestroTool::Coins();
    ASSERT_TRUE(Click("UiCanvas_CodeNotEnough/Card/AdBtn"));
    nlohmann::json sdk;
    SDKManager::Instance()->Describe(sdk);
    // The manager's own description is the source of the count: one click makes exactly one
    // request.
    EXPECT_EQ(sdk["rewardRequests"], 1);
    EXPECT_EQ(KestroTool::Coins(), coins) << "the video grants nothing";
}

TEST_F(SceneDialogs, MainSettingsButtonOpensTheSettingsDialogWithItsSwitches) {
    Load(GameScenes::GAMEPLAY_SCENE_MAIN);
    Frames(2);
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    ASSERT_TRUE(Click("Canvas/SettingsButton"));
    ASSERT_TRUE(Shown("Canvas/SettingPanel"));
    ASSERT_TRUE(Click("Canvas/SettingPanel/Card/SoundToggle"));
    // The fallback of 1 would fail this check if the switch had not written its 0.
    EXPECT_EQ(Prefs::GetInt(GamePrefs::AUDIO_SOUND, 1), 0);
    ASSERT_TRUE(Click("Canvas/SettingPanel/Card/ContactUsButton"));
    ASSERT_TRUE(Shown("Canvas/EmailPanel"));
    ASSERT_TRUE(Click("Canvas/EmailPanel/Btn_Close_UserPanel"));
    ASSERT_TRUE(Click("Canvas/SettingPanel/CloseButton_SettingPanel"));
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
}

// Presses stars, checks which are lit, then rates. Three stars give thanks and leave the panel
// open; five close it without thanks. Pressing 2 and then 5 lights all five but still ends in
// thanks, so the lit stars alone do not decide the outcome.
TEST_F(SceneDialogs, TheRatingDialogOfTheGameRatesThanksAndIsNeverOfferedAgain) {
    struct Case {
        std::vector<int> stars;  // star buttons pressed in order
        bool thanks;             // the thank-you line shows after the rate button
        std::vector<bool> lit;   // stars white afterwards
    };
    const Case cases[] = {
        {{3}, true, {true, true, true, false, false}},
        {{5}, false, {true, true, true, true, true}},
        {{2, 5}, true, {true, true, true, true, true}},  // a low choice stays armed
    };
    for (const Case& c : cases) {
        Load(GameScenes::GAMEPLAY_SCENE_MAIN);
        Frames(2);
        // The previous case left this at 0. Without setting it back to 1, the later check for 0
        // would pass even if rating stored nothing.
        Prefs::SetInt(GamePrefs::ONE_TIME_RATE, 1);
        // Opened by hand, so the test does not depend on when the game itself chooses to offer the
        // rating.
        Object("Canvas/RatePanel").SetActive(true);
        Frames(1);
        // Star objects are numbered from 1, while the expected flags are indexed from 0; the loop
        // below adds 1 for the same reason.
        for (int star : c.stars) ASSERT_TRUE(Click("Canvas/RatePanel/Card/Stars/Star_" + std::to_string(star)));
        for (int i = 0; i < 5; ++i) {
            const auto* icon =
                Object("Canvas/RatePanel/Card/Stars/Star_" + std::to_string(i + 1) + "/Icon").GetComponent<engine::Image>();
            EXPECT_EQ(icon->color == engine::Color::White(), c.lit[static_cast<std::size_t>(i)]) << i;
        }
        ASSERT_TRUE(Click("Canvas/RatePanel/Card/RateButton"));
        EXPECT_EQ(Shown("Canvas/RatePanel/Card/Thanks"), c.thanks);
        EXPECT_EQ(Shown("Canvas/RatePanel"), c.thanks) << "a five-star rating goes on to the store page";
        EXPECT_EQ(Prefs::GetInt(GamePrefs::ONE_TIME_RATE, 1), 0);
        // Only the thank-you path still has an open panel to close; after five stars the close
        // button is already hidden with it.
        if (c.thanks) {
            ASSERT_TRUE(Click("Canvas/RatePanel/Card/CloseButtonRate"));
            EXPECT_FALSE(Shown("Canvas/RatePanel"));
        }
    }
    // Declined outright: closed, and never offered again.
    Load(GameScenes::GAMEPLAY_SCENE_MAIN);
    Frames(2);
    Prefs::SetInt(GamePrefs::ONE_TIME_RATE, 1);
    Object("Canvas/RatePanel").SetActive(true);
    ASSERT_TRUE(Click("Canvas/RatePanel/Card/CloseButtonRate"));
    EXPECT_FALSE(Shown("Canvas/RatePanel"));
    // Closing without choosing a star clears the flag just as rating does.
    EXPECT_EQ(Prefs::GetInt(GamePrefs::ONE_TIME_RATE, 1), 0);
}

// The video dialog outlives scene loads and each scene builder makes it, so a video asked for
// in whichever scene the application entered first is shown and pays.
class VideoInTheFirstScene : public SceneDialogs, public ::testing::WithParamInterface<const char*> {};

// Each parameter gets a fresh fixture, so the scene loaded here really is the first one. The order
// is request, show, watch to the end, close; payment is checked only after the close.
TEST_P(VideoInTheFirstScene, IsShownAndPaysWhenWatched) {
    Load(GetParam());
    Frames(1);
    // Captured by reference, so it has to stay alive until the callback has run, which happens
    // within this test.
    bool paid = false;
    ASSERT_TRUE(SDKManager::Instance()->ShowRewardVideo("test", [&paid] { paid = true; }));
    Frames(1);
    ASSERT_NE(UiCanvas_RewardVideo::instance, nullptr);
    EXPECT_TRUE(UiCanvas_RewardVideo::instance->IsShown());
    // The extra tenth of a second carries the clock past the end of the video, so completion does
    // not hang on frame rounding.
    Seconds(UiCanvas_RewardVideo::VIDEO_SECONDS + 0.1);
    EXPECT_TRUE(UiCanvas_RewardVideo::instance->IsCompleted());
    ASSERT_TRUE(Click("UiCanvas_RewardVideo/Panel/AD/Close"));
    EXPECT_TRUE(paid);
}

// A scene added to the game has to be listed here as well to be covered.
INSTANTIATE_TEST_SUITE_P(EveryScene, VideoInTheFirstScene,
                         ::testing::Values(SplashScene::NAME, HomeScene::NAME, GameScenes::SKINS,
                                           GameScenes::MAIN_SCENE_START, GameScenes::GAMEPLAY_SCENE_MAIN));

}  // namespace
