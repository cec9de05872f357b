// Rewards on the real gameplay scene with the desktop simulation of the host: the prop reward
// through the simulated rewarded video, and the game-over panel's coin offer.
#include <gtest/gtest.h>

#include "../scenes/MainSceneFixture.h"
#include "engine/services/RecordingApplication.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include <nlohmann/json.hpp>

#include "game/foundation/EventManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/monetisation/AdvertinsingManager.h"
#include "game/host/K4SDKInterface.h"
#include "game/monetisation/PanelGameover.h"
#include "game/monetisation/UiCanvas_CoinPanel.h"
#include "game/host/SDKManager.h"
#include "game/monetisation/UiCanvas_PropPanel.h"
#include "game/monetisation/UiCanvas_RewardVideo.h"
#include "game/play/GameplayManager.h"
#include "game/progression/KestroTool.h"
#include "game/play/ScoreManager.h"

namespace vextor_test {
namespace {

constexpr const char* VIDEO_CLOSE = "UiCanvas_RewardVideo/Panel/AD/Close";
constexpr const char* COLLECT = "Canvas/GameOver/Card/PanelGameover/CollectButton";

// Loads the gameplay scene afresh for each test and drives it by clicking its real buttons. The
// helpers read the power-up stocks, play the simulated video to its end and bring about a
// game-over with a known number of coins.
class RewardScene : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        engine::Services::Use(std::make_unique<engine::RecordingApplication>());
        K4SDKInterface::Replace(nullptr);  // the desktop simulation
        // The cool-down is static and outlives the scene. A value left over from another test
        // would keep the reward button from taking clicks.
        KestroTool::ADTime = 0;
        data = WithPattern(data, {});
        Load();
        Frames(2);
    }
    void TearDown() override {
        // The shared state is reset before the base fixture takes the scene down, so nothing from
        // this test reaches the next one.
        KestroTool::ADTime = 0;
        K4SDKInterface::Replace(nullptr);
        engine::Services::Reset();
        MainSceneFixture::TearDown();
    }
    // Reads the manager's own count from its JSON description, so a test can compare the number
    // before and after a step.
    static int BannerRequests() {
        nlohmann::json out;
        SDKManager::Instance()->Describe(out);
        return out["bannerRequests"];
    }
    static bool VideoShown() { return UiCanvas_RewardVideo::instance && UiCanvas_RewardVideo::instance->IsShown(); }
    // Maps 0 to bombs, 1 to hearths and any other index to tornados, the order in which the tests
    // number the power-ups.
    static int Stock(int index) {
        return index == 0 ? KestroTool::GetBomb() : index == 1 ? KestroTool::GetHearth() : KestroTool::GetTornado();
    }
    // Watches the simulated video to its end and closes it.
    void WatchToTheEnd() {
        // A failed ASSERT here leaves just this helper, not the test. Callers therefore wrap the
        // call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(VideoShown());
        // The extra tenth of a second makes sure that the last frame lies past the end of the
        // video.
        Run(UiCanvas_RewardVideo::VIDEO_SECONDS + 0.1);
        ASSERT_TRUE(UiCanvas_RewardVideo::instance->IsCompleted());
        ASSERT_TRUE(engine::UI::ClickPath(VIDEO_CLOSE));
    }
    void GameOverWith(int coins) {
        // The coins are set before the game ends, so the panel opens with this amount. The frame
        // after it lets the panel appear.
        KestroTool::TotalCoins = coins;
        GameplayManager::instance->SetGameOver(false);
        Frames(1);
    }
};

TEST_F(RewardScene, SimulatedVideoPaysThePropOnlyWhenWatchedToTheEndAndOnce) {
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/RewardButton"));
    ASSERT_TRUE(UiCanvas_PropPanel::instance->IsShown());
    // The dialog picks the prop at random, so the test remembers the pick and follows the stock of
    // that prop alone.
    const int picked = UiCanvas_PropPanel::instance->randomIndex;
    const int before = Stock(picked);

    // Closed early: nothing paid, the game goes on, the dialog stays for another try.
    ASSERT_TRUE(engine::UI::ClickPath("UiCanvas_PropPanel/Panel/AD/Panel/Btn"));
    ASSERT_TRUE(VideoShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game waits behind the video";
    // Two seconds are not enough to finish the video, so closing it now counts as giving up.
    Run(2.0);
    ASSERT_TRUE(engine::UI::ClickPath(VIDEO_CLOSE));
    EXPECT_FALSE(VideoShown());
    EXPECT_EQ(Stock(picked), before);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(UiCanvas_PropPanel::instance->IsShown());

    ASSERT_TRUE(engine::UI::ClickPath("UiCanvas_PropPanel/Panel/AD/Panel/Btn"));
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_EQ(Stock(picked), before + 2);
    EXPECT_FALSE(UiCanvas_PropPanel::instance->IsShown());
    // A second "completion" from the simulation finds no open request.
    SDKManager::Instance()->RewardVideoCallBack();
    EXPECT_EQ(Stock(picked), before + 2);

    // The cool-down: the button shows its label and ignores clicks until "00:00".
    EXPECT_EQ(KestroTool::ADTime, UiCanvas_PropPanel::COOL_DOWN_SECONDS);
    engine::GameObject* button = Object("Canvas/RewardButton");
    // ClickPath returns false for a button that does not take the click, which is how the tests
    // see that it is blocked.
    EXPECT_FALSE(engine::UI::ClickPath("Canvas/RewardButton"));
    EXPECT_TRUE(Object("Canvas/RewardButton/TxtTimer")->activeSelf());
    // Two full seconds fit into 2.1, so the label has gone from 300 down to 298 seconds, shown as
    // "04:58".
    Run(2.1);
    EXPECT_EQ(Object("Canvas/RewardButton/TxtTimer")->GetComponent<engine::Text>()->text, "04:58");
    // 298 seconds are left. The few extra ones cover ticks that take slightly longer than a second
    // each.
    Run(305.0);
    EXPECT_FALSE(Object("Canvas/RewardButton/TxtTimer")->activeSelf());
    EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable);
}

TEST_F(RewardScene, GameOverPaysTheGamesCoinsOnceAndTheWalletSurvivesARestart) {
    const std::filesystem::path db = dataFolder / "prefs.db";
    ASSERT_TRUE(engine::Prefs::Open(db));
    // Read after the store is opened, so the starting amount comes from the same database that is
    // checked at the end.
    const int wallet = KestroTool::Coins();
    GameOverWith(37);
    PanelGameover* panel = Object("Canvas/GameOver/Card/PanelGameover")->GetComponent<PanelGameover>();
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_FALSE(panel->IsSelected) << "the first game-overs offer the plain payment";
    EXPECT_EQ(Object("Canvas/GameOver/Card/PanelGameover/TxtCoin")->GetComponent<engine::Text>()->text, "37");

    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));
    EXPECT_EQ(KestroTool::Coins(), wallet + 37);
    EXPECT_FALSE(engine::UI::ClickPath(COLLECT)) << "a second press adds nothing";
    // Calls the handler directly, past the button that no longer takes clicks. The panel itself
    // must refuse to pay the same game twice.
    panel->OnClickClaimBtn();
    EXPECT_EQ(KestroTool::Coins(), wallet + 37);
    Run(2.0);
    EXPECT_EQ(runtime.activeScene(), GameScenes::GAMEPLAY_SCENE_MAIN) << "restarted";
    EXPECT_TRUE(KestroTool::Coins() == wallet + 37);

    // Closing and reopening the database makes the last check read what was written to disk, not a
    // value still held in memory.
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(db));
    EXPECT_EQ(KestroTool::Coins(), wallet + 37) << "paid and saved in one write";
}

TEST_F(RewardScene, GameOverDoublesOnlyAfterACompletedVideo) {
    GameOverWith(37);
    const int wallet = KestroTool::Coins();
    // This button only chooses the double payment. The video starts when the collect button is
    // pressed.
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/PanelGameover/DoubleButton"));
    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));
    ASSERT_TRUE(VideoShown());
    ASSERT_TRUE(engine::UI::ClickPath(VIDEO_CLOSE));  // declined
    // Declining pays neither the double nor the plain 37 coins.
    EXPECT_EQ(KestroTool::Coins(), wallet);
    EXPECT_TRUE(Object("Canvas/GameOver")->activeSelf()) << "the panel stays";

    // The double is not chosen again here: the choice made before the declined video still holds.
    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    // Twice the 37 coins of the game are 74, added in one payment.
    EXPECT_EQ(KestroTool::Coins(), wallet + 74);
    EXPECT_FALSE(engine::UI::ClickPath(COLLECT));
    SDKManager::Instance()->RewardVideoCallBack();
    EXPECT_EQ(KestroTool::Coins(), wallet + 74);
}

TEST_F(RewardScene, TheThirdGameOverPreselectsTheDouble) {
    std::vector<bool> selected;
    for (int i = 0; i < 3; ++i) {
        GameOverWith(5);
        selected.push_back(Object("Canvas/GameOver/Card/PanelGameover")->GetComponent<PanelGameover>()->IsSelected);
        // Starts the next game, and the time run after it lets that finish. The count of
        // game-overs has to survive this, or the third one would never be reached.
        GameplayManager::instance->OnClickSpawnField();
        Run(1.5);
    }
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true}));
}


// Leaving the card without Collect: each way pays the game's coins plainly, once, and a new field
// starts its game from no coins.
class RewardSceneLeave : public RewardScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(RewardSceneLeave, PaysTheGamesCoinsPlainlyOnce) {
    const std::string button = std::string("Canvas/GameOver/Card/") + GetParam();
    GameOverWith(26);
    const int wallet = KestroTool::Coins();
    ASSERT_TRUE(engine::UI::ClickPath(button));
    EXPECT_EQ(KestroTool::Coins(), wallet + 26);
    EXPECT_EQ(KestroTool::TotalCoins, 0) << "the tally is paid out";
    // Another press of any button, or a late Collect, pays nothing more.
    Object("Canvas/GameOver/Card/PanelGameover")->GetComponent<PanelGameover>()->PayOnLeave();
    Object("Canvas/GameOver/Card/PanelGameover")->GetComponent<PanelGameover>()->OnClickClaimBtn();
    EXPECT_EQ(KestroTool::Coins(), wallet + 26);
    Run(2.0);
    EXPECT_EQ(KestroTool::Coins(), wallet + 26);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RewardSceneLeave, ::testing::Values("RestartButton", "HomeButton", "NewFieldButton"));

TEST_F(RewardScene, ADoubleDeclinedAndThenHomePaysPlainlyAndTheLateVideoNothing) {
    GameOverWith(37);
    const int wallet = KestroTool::Coins();
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/PanelGameover/DoubleButton"));
    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));
    ASSERT_TRUE(VideoShown());
    ASSERT_TRUE(engine::UI::ClickPath(VIDEO_CLOSE));  // declined: the card stays
    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));      // asked again, and left before the answer
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/HomeButton"));
    EXPECT_EQ(KestroTool::Coins(), wallet + 37);
    SDKManager::Instance()->RewardVideoCallBack();
    EXPECT_EQ(KestroTool::Coins(), wallet + 37);
}

TEST_F(RewardScene, CoinsOfAChainThatEndsAroundTheGamesEndAreOnTheCardAndPaidAsShown) {
    auto figure = [this] { return std::stoi(Object("Canvas/GameOver/Card/PanelGameover/TxtCoin")->GetComponent<engine::Text>()->text); };
    KestroTool::TotalCoins = 40;
    ScoreManager::instance->UICoin({0.0f, 0.5f, -3.0f});  // a chain pays 2 s after its third merge
    Run(0.5);
    GameplayManager::instance->SetGameOver(false);
    Frames(1);
    const int atTheEnd = figure();
    EXPECT_GE(atTheEnd, 45) << "counted before the card shows its figure";
    EXPECT_LE(atTheEnd, 60);
    EXPECT_EQ(KestroTool::TotalCoins, atTheEnd);

    // A chain completed with the card up counts at once, and the figure follows in the same frame.
    ScoreManager::instance->UICoin({2.0f, 0.5f, -3.0f});
    Frames(1);
    EXPECT_GE(figure(), atTheEnd + 5);
    EXPECT_EQ(KestroTool::TotalCoins, figure());

    const int shown = figure();
    const int wallet = KestroTool::Coins();
    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));
    EXPECT_EQ(KestroTool::Coins(), wallet + shown);
    Run(3.0);  // nothing was left waiting
    EXPECT_EQ(KestroTool::Coins(), wallet + shown);
}

TEST_F(RewardScene, TheCoinDialogsRewardShowsOnTheGameplayCounterAtOnce) {
    engine::Text* counter = Object("Canvas/CoinCounter/CoinCounterText")->GetComponent<engine::Text>();
    const int wallet = KestroTool::Coins();
    ASSERT_EQ(counter->text, std::to_string(wallet));
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/CoinCounter/CoinShopButton"));
    ASSERT_TRUE(UiCanvas_CoinPanel::instance->IsShown());
    ASSERT_TRUE(engine::UI::ClickPath("UiCanvas_CoinPanel/Panel/AD/Panel/Btn"));
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_EQ(KestroTool::Coins(), wallet + UiCanvas_CoinPanel::REWARD_COINS);
    EXPECT_EQ(counter->text, std::to_string(wallet + UiCanvas_CoinPanel::REWARD_COINS));
}

TEST_F(RewardScene, EachRewardIndexGrantsTwoOfItsPowerUp) {
    // Index of the values 32 … 2048 in order; anything else grants nothing.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}, {5, 2}, {6, 0}, {7, -1}, {-1, -1}};
    // Each pair is an index and the stock it should raise, with -1 for none. From 0 to 6 the
    // power-ups repeat in threes: index 5 leaves 2 when divided by 3, so it gives tornados.
    for (const auto& [index, powerUp] : cases) {
        const int before[] = {Stock(0), Stock(1), Stock(2)};
        AdvertinsingManager::GetRewardByIndex(index);
        // Compares all three stocks, so a grant that goes to the wrong power-up fails as well as a
        // missing one.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Stock(k) - before[k], k == powerUp ? 2 : 0) << "index " << index;
    }
}

TEST_F(RewardScene, TheNewCubeOfferPaysNothingForAnUnfinishedVideo) {
    AdvertinsingManager& ads = *AdvertinsingManager::instance;
    Zephyn::EventManager::Instance().DispatchClientEvent(
        Zephyn::ClientEventType::ShowAchievementPanel, {std::string("合成新方块！"), std::string("64"), 200, 1});
    ASSERT_TRUE(ads.GetRewardUIActive());
    EXPECT_EQ(Object("Canvas/RewardUI/Card/ValueText/Value")->GetComponent<engine::Text>()->text, "64");
    // The value 64 is the second of the rewarded values and so has index 1, which grants hearths.
    // That is why stock 1 is watched.
    const int hearts = Stock(1);
    const int banners = BannerRequests();
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/RewardUI/Card/WatchVideoButton"));
    ASSERT_TRUE(engine::UI::ClickPath(VIDEO_CLOSE));
    EXPECT_EQ(Stock(1), hearts);
    EXPECT_EQ(BannerRequests(), banners) << "no banner re-requested";
    // The offer stays open after an unfinished video, so the player can try again, as the next
    // click does.
    EXPECT_TRUE(ads.GetRewardUIActive());
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/RewardUI/Card/WatchVideoButton"));
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_EQ(Stock(1), hearts + 2);
    EXPECT_FALSE(ads.GetRewardUIActive());
}

TEST_F(RewardScene, RewardWindowOpensAtMostOnceIn45SecondsAndOffersTheCheeseSkinOnce) {
    AdvertinsingManager& ads = *AdvertinsingManager::instance;
    ads.OpenReward(128);
    // Gives the window time to open. The same wait stands before the later check that it stayed
    // closed, so that result cannot come from looking too early.
    Run(1.1);
    ASSERT_TRUE(Object("Canvas/RewardWindow")->activeSelf());
    // The offer is recorded in the preferences once it has been made, which is what keeps it from
    // coming a second time.
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::CHEESE_SKIN, 0), 1);
    EXPECT_TRUE(ads.rateWindow);
    EXPECT_TRUE(Object("Canvas/RewardWindow/Card/ButtonRewardCheese/ContinueButton")->activeSelf());
    EXPECT_EQ(Object("Canvas/RewardWindow/Card/ValueText/Value")->GetComponent<engine::Text>()->text, "128");

    // Closing it with the rating due opens the rating panel; the next close goes on.
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/RewardWindow/Card/ButtonRewardCheese/ContinueButton"));
    EXPECT_TRUE(Object("Canvas/RatePanel")->activeSelf());
    EXPECT_FALSE(ads.rateWindow);

    engine::Log::Clear();
    ads.OpenReward(256);
    Run(1.1);
    EXPECT_FALSE(Object("Canvas/RewardWindow")->activeSelf()) << "within 45 s only the log line";
    Run(45.0);
    // Uses 128 again, the value that brought the cheese offer the first time. The window opens,
    // but without the offer and without the rating due.
    ads.OpenReward(128);
    Run(1.1);
    EXPECT_TRUE(Object("Canvas/RewardWindow")->activeSelf());
    EXPECT_FALSE(ads.rateWindow) << "the cheese offer came once";
}

TEST_F(RewardScene, CoinDialogOpenedOftenRequestsOneVideoPerClickAndPaysOnce) {
    // Opens and closes the dialog three times before the real try. If each opening added another
    // click handler, the single click below would send several requests.
    for (int i = 0; i < 3; ++i) {
        Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenCoinPanel);
        ASSERT_TRUE(UiCanvas_CoinPanel::instance->IsShown());
        ASSERT_TRUE(engine::UI::ClickPath("UiCanvas_CoinPanel/Panel/AD/Panel/Close"));
    }
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::OpenCoinPanel);
    const int wallet = KestroTool::Coins();
    engine::Log::Clear();
    ASSERT_TRUE(engine::UI::ClickPath("UiCanvas_CoinPanel/Panel/AD/Panel/Btn"));
    int requests = 0;
    // Counts the log lines that equal the request text exactly, each comparison adding 0 or 1. The
    // log was cleared just before the click, so no earlier request is counted.
    for (const engine::LogLine& l : engine::Log::Since(0)) requests += l.text == "显示激励视频";
    EXPECT_EQ(requests, 1);
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
    EXPECT_EQ(KestroTool::Coins(), wallet + UiCanvas_CoinPanel::REWARD_COINS);
    EXPECT_FALSE(UiCanvas_CoinPanel::instance->IsShown());
}

TEST_F(RewardScene, AVideoStillPlayingCannotPayAGameThatWasPaidMeanwhile) {
    GameOverWith(37);
    const int wallet = KestroTool::Coins();
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/PanelGameover/DoubleButton"));
    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));  // the video starts
    // The panel still takes clicks while the video plays. A second press switches the choice back
    // to the plain payment, so the next collect pays 37 coins at once.
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/PanelGameover/DoubleButton"));
    ASSERT_TRUE(engine::UI::ClickPath(COLLECT));  // the plain payment, and the restart
    EXPECT_EQ(KestroTool::Coins(), wallet + 37);
    Run(2.0);
    SDKManager::Instance()->RewardVideoCallBack();  // the video's result, after the scene went
    // The late completion must not add another 74 coins to a game that has already been settled.
    EXPECT_EQ(KestroTool::Coins(), wallet + 37);
}

// The reward window's claim adds its units to the stock as it stands at the claim: power-ups used
// or bought since the scene began count.
TEST_F(RewardScene, TheRewardWindowsClaimAddsToTheStockAsItIsNow) {
    const struct {
        Cube::Type kind;
        int index;
        const char* badge;
    } cases[] = {
        {Cube::Type::BOMB, 0, "Canvas/BombButton/Badge/Counter"},
        {Cube::Type::HEART, 1, "Canvas/HeartButton/Badge/Counter"},
        {Cube::Type::TORNADO, 2, "Canvas/TornadoButton/Badge/Counter"},
    };
    AdvertinsingManager& ads = *AdvertinsingManager::instance;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        const int before = Stock(c.index);
        if (c.index == 0) KestroTool::AddBomb(5);
        if (c.index == 1) KestroTool::AddHearth(5);
        if (c.index == 2) KestroTool::AddTornado(5);
        ads.type = c.kind;
        ads.SetCounter(3);
        ads.rewardObject->SetActive(true);
        ASSERT_TRUE(engine::UI::ClickPath("Canvas/RewardWindow/Card/ButtonReward/ClaimButton"));
        EXPECT_EQ(Stock(c.index), before + 5 + 3);
        EXPECT_EQ(Object(c.badge)->GetComponent<engine::Text>()->text, std::to_string(before + 5 + 3));
        EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());
    }
}

}  // namespace
}  // namespace vextor_test
