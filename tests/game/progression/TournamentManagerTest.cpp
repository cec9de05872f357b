/*
 * Follows the weekly tournament from its calendar rules to its payouts. Static functions for the
 * window, closing time and texts are checked first, then whole games in the scenes: join, win or
 * lose, claim, restart. The joined and finished flags and the unclaimed reward outlive a scene
 * load, so setting the clock and loading the start scene acts as a restart at that moment. The
 * clock is set before the load because the manager decides at its start whether to count down,
 * settle a loss or clear an old result.
 */
#include "game/progression/TournamentManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GameConstants.h"
#include "game/host/NotificationManager.h"
#include "game/play/CubeSpawnController.h"
#include "game/progression/KestroTool.h"
#include "game/frontend/FrontendSceneFixture.h"

namespace {

using engine::DateTime;
using GameMode = GameConstants::GAME_MODE;

const std::string PANEL = "Canvas/TournamentPanel";
const std::string CARD = PANEL + "/Card/";

// The window includes Friday noon and excludes Saturday noon. On Friday the closing time is noon
// of the next day; in the Saturday, Sunday and Thursday rows it is noon of the same day, even when
// that has passed, so a caller must be ready for a time behind the clock.
TEST(TournamentCalendar, WindowCloseTimeAndTexts) {
    const struct {
        const char* now;
        bool open;
        const char* close;  // where a count-down started then ends
    } cases[] = {
        {"2027-01-01T11:59:59", false, "2027-01-02T12:00:00"},  // Friday before noon: still Saturday
        {"2027-01-01T12:00:00", true, "2027-01-02T12:00:00"},   // Friday noon: Saturday noon
        {"2027-01-01T23:59:59", true, "2027-01-02T12:00:00"},
        {"2027-01-02T11:00:00", true, "2027-01-02T12:00:00"},   // Saturday, one hour left
        {"2027-01-02T12:00:00", false, "2027-01-02T12:00:00"},  // Saturday noon: over
        {"2027-01-03T10:00:00", false, "2027-01-03T12:00:00"},  // Sunday: a joined one closes today
        {"2027-01-07T23:00:00", false, "2027-01-07T12:00:00"},  // Thursday evening: already past
    };
    for (const auto& c : cases) {
        const DateTime now = *DateTime::Parse(c.now);
        EXPECT_EQ(TournamentManager::IsWindowOpen(now), c.open) << c.now;
        EXPECT_EQ(TournamentManager::CloseTime(now).ToString(), c.close) << c.now;
    }
    // The reminder is noon on the Friday of the current week, so it can lie in the past: from
    // Saturday 2 January it gives 1 January.
    EXPECT_EQ(TournamentManager::ReminderTime(*DateTime::Parse("2027-01-06T08:00:00")).ToString(), "2027-01-08T12:00:00");
    EXPECT_EQ(TournamentManager::ReminderTime(*DateTime::Parse("2027-01-02T08:00:00")).ToString(), "2027-01-01T12:00:00")
        << "on Saturday this week's Friday has passed";

    // The hours wrap at 24, so a full day of 86400 seconds reads 00:00:00, the same as no time
    // left. Negative values are shown as zero. For 61 seconds the text is one minute and one
    // second.
    for (auto [seconds, text] : {std::pair{86400, "00:00:00"}, {86399, "23:59:59"}, {3600, "01:00:00"}, {61, "00:01:01"},
                                 {0, "00:00:00"}, {-5, "00:00:00"}})
        EXPECT_EQ(TournamentManager::FormatTimeLeft(seconds), text) << seconds;
    // Groups of three digits are split by commas whatever the length, and zero gives an empty text
    // instead of "0".
    for (auto [value, text] : {std::pair{262144, "262,144"}, {2000, "2,000"}, {100, "100"}, {1234567, "1,234,567"}, {0, ""}})
        EXPECT_EQ(TournamentManager::Grouped(value), text) << value;
    EXPECT_EQ(TournamentManager::OfferText(), "你想参加吗？ \n 获取方块: 262,144  在不到 24 小时内获得2,000 金币");
}

class Tournament : public vextor_test::FrontendSceneFixture {
protected:
    // Looked up on each call, so that it finds the manager of the scene now loaded; a reference
    // should not be kept across a load.
    TournamentManager& Manager() { return *Object("TournamentManager").GetComponent<TournamentManager>(); }
    // Joins from the start scene's panel and waits for the gameplay scene.
    void Join() {
        ASSERT_TRUE(Click("Canvas/TournamentButton"));
        ASSERT_TRUE(Click(CARD + "StartButton"));
        ASSERT_TRUE(RunUntilScene(GameScenes::GAMEPLAY_SCENE_MAIN));
        Frames(1);
    }
    // Hands the winning value straight to the spawner in place of the many merges it would take.
    // The spawner's instance is needed, so this is for use after Join has reached the gameplay
    // scene.
    void MakeTarget() { CubeSpawnController::instance->AddValue(GameConstants::POINTS_WIN_TOURNAMENT); }
    static int Coins() { return KestroTool::Coins(); }
};

// At noon exactly 86400 seconds remain and the text wraps to 00:00:00, so isCountingDown, not the
// text, shows that the count has begun. One second later the text is 23:59:59.
TEST_F(Tournament, OpensOnFridayNoonCountsDownAndOffersTheStart) {
    SetClock("2027-01-01T12:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_TRUE(Manager().isCountingDown());
    EXPECT_EQ(Manager().time, "00:00:00") << "24 hours left";
    EXPECT_FALSE(Shown("Canvas/TournamentButton/TimerText")) << "hidden until the player joins";
    Seconds(1.0);
    EXPECT_EQ(Manager().time, "23:59:59");

    ASSERT_TRUE(Click("Canvas/TournamentButton"));
    EXPECT_TRUE(Shown(PANEL));
    EXPECT_TRUE(Shown(CARD + "StartButton"));
    EXPECT_FALSE(Shown(CARD + "FinishButton"));
    EXPECT_EQ(TextOf(CARD + "Description"), TournamentManager::OfferText());
}

// Outside the window the time text stays empty, which keeps "not running" apart from a running
// count of 00:00:00. Each row loads the scene again, since the manager takes up the clock at its
// start.
TEST_F(Tournament, WindowEdgesOnTheSceneClock) {
    const struct {
        const char* now;
        bool counting;
        const char* time;
    } cases[] = {
        {"2027-01-01T11:59:00", false, ""},
        {"2027-01-02T11:00:00", true, "01:00:00"},
        {"2027-01-02T12:00:00", false, ""},
        {"2027-01-05T15:00:00", false, ""},
    };
    for (const auto& c : cases) {
        SetClock(c.now);
        Load(GameScenes::MAIN_SCENE_START);
        Frames(1);
        EXPECT_EQ(Manager().isCountingDown(), c.counting) << c.now;
        EXPECT_EQ(Manager().time, c.time) << c.now;
        EXPECT_TRUE(Shown("Canvas/TournamentButton")) << "the icon is always there";
        ASSERT_TRUE(Click("Canvas/TournamentButton"));
        EXPECT_EQ(Shown(CARD + "StartButton"), c.counting) << c.now << ": joining only while it is open";
    }
}

TEST_F(Tournament, AWinPaysOnceAcrossBothButtonsAndRestartsAndStopsTheCountDown) {
    SetClock("2027-01-01T12:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    Join();
    EXPECT_EQ(GameConstants::gameMode(), GameMode::TOURNAMENT);
    EXPECT_TRUE(GameConstants::ACTIVE_TOURNAMENT());
    // Taken after joining, so later comparisons hold whatever the wallet started with.
    const int before = Coins();

    MakeTarget();
    EXPECT_TRUE(Shown(PANEL)) << "the result shows over the field";
    EXPECT_EQ(TextOf(CARD + "Description"), "恭喜你拿到方块: 262144\n 获得: 2000 金币");
    EXPECT_FALSE(GameConstants::ACTIVE_TOURNAMENT());
    EXPECT_TRUE(GameConstants::FINISH_TOURNAMENT());
    // The result ends the tournament at once: the mode goes back to normal and the active flag
    // falls before the player has claimed anything.
    EXPECT_EQ(GameConstants::gameMode(), GameMode::NORMAL);
    EXPECT_FALSE(Manager().isCountingDown()) << "a win ends the count-down";

    ASSERT_TRUE(Click(CARD + "FinishButton"));
    EXPECT_EQ(Coins(), before + 2000);
    // The panel is brought back by hand so that the other button, and then the first one again,
    // can be tried on a result already claimed.
    Object(PANEL).SetActive(true);
    ASSERT_TRUE(Click(CARD + "CloseButtonTournament"));
    Object(PANEL).SetActive(true);
    ASSERT_TRUE(Click(CARD + "FinishButton"));
    EXPECT_EQ(Coins(), before + 2000) << "one result is claimed once";

    // The close comes while the game is still open: the ended tournament pays no consolation.
    SetClock("2027-01-02T11:59:58");
    // Starts two seconds before noon and runs three, so the closing time passes with the gameplay
    // scene still loaded.
    Seconds(3.0);
    EXPECT_EQ(Coins(), before + 2000);
    EXPECT_FALSE(engine::Log::Contains("祝你下次好运"));

    // Restarts inside and after the window pay nothing more.
    for (const char* when : {"2027-01-02T11:59:59", "2027-01-02T13:00:00"}) {
        // The first restart begins one second before the close and runs across it; the second
        // begins an hour after it. Neither may bring up a result or pay.
        SetClock(when);
        Load(GameScenes::MAIN_SCENE_START);
        Seconds(2.0);
        EXPECT_EQ(Coins(), before + 2000) << when;
        EXPECT_FALSE(Shown(PANEL)) << when;
    }
}

TEST_F(Tournament, ALossAtTheClosePaysOnceEvenWhenTheGameRestartsBeforeTheClaim) {
    SetClock("2027-01-01T20:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    Join();
    const int before = Coins();
    SetClock("2027-01-02T11:59:50");
    Seconds(8.0);
    EXPECT_TRUE(Shown(PANEL));
    EXPECT_EQ(TextOf(CARD + "Description"), "祝你下次好运, 您获得: \n100 金币");
    EXPECT_EQ(GameConstants::gameMode(), GameMode::NORMAL);
    EXPECT_FALSE(GameConstants::ACTIVE_TOURNAMENT());
    // The loss is only recorded at this point; the wallet changes when a button of the panel is
    // pressed.
    EXPECT_EQ(Coins(), before) << "paid when claimed";

    // The game closes over the result: the next start offers the same result, once.
    SetClock("2027-01-02T11:59:59");
    Load(GameScenes::MAIN_SCENE_START);
    Seconds(2.0);
    EXPECT_TRUE(Shown(PANEL));
    EXPECT_TRUE(Shown(CARD + "FinishButton"));
    // The button now belongs to a newly loaded scene, so the reward must have been kept outside
    // the scene that showed it first.
    ASSERT_TRUE(Click(CARD + "FinishButton"));
    EXPECT_EQ(Coins(), before + 100);
    // The clock goes back to a time when the window is open, so the absent start button is due to
    // the finished tournament and not to the calendar.
    SetClock("2027-01-02T11:30:00");
    Load(GameScenes::MAIN_SCENE_START);
    Seconds(3.0);
    EXPECT_EQ(Coins(), before + 100);
    ASSERT_TRUE(Click("Canvas/TournamentButton"));
    EXPECT_FALSE(Shown(CARD + "StartButton")) << "one tournament per window";
    EXPECT_EQ(TextOf(CARD + "Description"), "祝你下次好运, 您获得: \n100 金币");
}

// On Sunday the window is shut, but a joined tournament still counts down to noon of that day:
// from 10:00 two hours are left. A player who had not joined would see no count.
TEST_F(Tournament, AJoinedTournamentOpenedOnSundayEndsAtSundayNoon) {
    SetClock("2027-01-01T12:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    Join();
    const int before = Coins();

    SetClock("2027-01-03T10:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_TRUE(Manager().isCountingDown());
    EXPECT_EQ(Manager().time, "02:00:00");
    ASSERT_TRUE(Click("Canvas/TournamentButton"));
    EXPECT_FALSE(Shown(CARD + "StartButton"));
    // One more frame lets the open panel copy the current time into its description.
    Frames(1);
    EXPECT_EQ(TextOf(CARD + "Description"), "比赛结束于: 02:00:00") << "the panel follows the count-down";
    SetClock("2027-01-03T11:59:59");
    Seconds(1.0);
    // The last second brings the clock to noon, and the loss leaves 100 waiting to be claimed.
    EXPECT_EQ(TournamentManager::PendingReward(), 100);
    // Closing the panel claims the reward just as the finish button does, so a player cannot lose
    // it by dismissing the result.
    ASSERT_TRUE(Click(CARD + "CloseButtonTournament"));
    EXPECT_EQ(Coins(), before + 100);
}

// At 13:00 the closing time is noon of the same day, already an hour past, so there is nothing to
// count down and the loss is settled on the first frame. The reward is left pending, with the
// panel open to claim it.
TEST_F(Tournament, AJoinedTournamentOpenedAfterSundayNoonIsLostAtOnce) {
    SetClock("2027-01-01T12:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    Join();
    SetClock("2027-01-03T13:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_FALSE(GameConstants::ACTIVE_TOURNAMENT());
    EXPECT_EQ(TournamentManager::PendingReward(), 100);
    EXPECT_TRUE(Shown(PANEL));
}

TEST_F(Tournament, NormalPlaysTheJoinedTournament) {
    // Writing the key directly stands for a tournament joined earlier, without going through the
    // panel.
    engine::Prefs::SetInt("tournament_start", 1);
    SetClock("2027-01-01T15:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    ASSERT_TRUE(Click("Canvas/NormalButton"));
    // The mode is chosen at the click from the joined flag, so the same button leads to either
    // mode.
    EXPECT_EQ(GameConstants::gameMode(), GameMode::TOURNAMENT);
    engine::Prefs::SetInt("tournament_start", 0);
    // The scene change started by the click is completed first, so that it cannot interfere with
    // the start scene loaded next.
    ASSERT_TRUE(RunUntilScene(GameScenes::GAMEPLAY_SCENE_MAIN));
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    ASSERT_TRUE(Click("Canvas/NormalButton"));
    EXPECT_EQ(GameConstants::gameMode(), GameMode::NORMAL);
}

TEST_F(Tournament, TheReminderAndTheWeeksEnd) {
    SetClock("2027-01-06T08:00:00");  // Wednesday
    // A finished flag left from an earlier week would block joining, so a start on Wednesday has
    // to clear it.
    GameConstants::SetFINISH_TOURNAMENT(true);
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_FALSE(GameConstants::FINISH_TOURNAMENT()) << "a new week";
    // Other notifications may be pending, so the list is filtered by id; the flag catches the case
    // where the reminder is absent and the loop checks nothing.
    bool reminded = false;
    for (const auto& p : notifications->Pending())
        if (p.id == NotificationManager::TOURNAMENT_NOTIFICATION_ID) {
            reminded = true;
            EXPECT_EQ(p.notification.fireTime.ToString(), "2027-01-08T12:00:00");
        }
    EXPECT_TRUE(reminded);

    SetClock("2027-01-02T13:00:00");  // Saturday
    // Set again because the first half cleared it. On Saturday the week of the finished tournament
    // is still running, so this start must leave the flag alone.
    GameConstants::SetFINISH_TOURNAMENT(true);
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_TRUE(GameConstants::FINISH_TOURNAMENT()) << "kept until the week moves on";
}

}  // namespace
