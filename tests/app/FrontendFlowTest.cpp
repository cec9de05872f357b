// The front end through the real binary: the splash, the start scene, the modes, the tournament and
// the sign-in, driven as a player would, with the clock set from outside.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SavedField.h"
#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

// Each helper is one command to the driven process, so a test reads as a player's steps. Two Games
// made on the same home share a data folder, which is how the tests play a restart: the first must
// have finished before the second starts.
class Game {
public:
    Game(const std::filesystem::path& home, std::vector<std::string> extra = {})
        : process_(Args(home, std::move(extra)), home) {}
    // Hands back the answer unchecked. Advance and Clock drop it, so a refused command there shows
    // up only in a later expectation about the game's state.
    json Send(const json& request) { return process_.Send(request); }
    // An answer without a scene makes get throw, which gtest reports as a failure of the test; the
    // other typed getters here behave the same way.
    std::string Scene() { return Send({{"cmd", "scene"}})["scene"].get<std::string>(); }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    // A refused click is an ordinary result and not a failure: some tests expect false as proof
    // that a button can no longer be pressed.
    bool Click(const std::string& path) { return Send({{"cmd", "click"}, {"path", path}})["ok"].get<bool>(); }
    int Int(const std::string& key) { return process_.PrefsInt(key); }
    json Find(const std::string& path) { return Send({{"cmd", "find"}, {"path", path}})["object"]; }
    std::string Text(const std::string& path) { return Find(path)["components"]["Text"]["text"].get<std::string>(); }
    void Clock(const std::string& now) { Send({{"cmd", "clock"}, {"now", now}}); }
    int Finish() { return process_.Finish().exitCode; }

private:
    // Static, because it runs while process_ is being built and must not touch the object. The
    // fixed seed keeps runs alike, and the extras come last, after the arguments common to all the
    // tests.
    static std::vector<std::string> Args(const std::filesystem::path& home, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--drive", "--data-dir", (home / "data").string(), "--seed", "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    VextorProcess process_;
};

// Goes in through the splash, unlike the other tests here, so the first launch's own work is
// covered: the emptied wallet and the starting boosters.
TEST(FrontendFlow, SplashToStartToEachModeAndHomeAgain) {
    VextorProcess::TempFolder home;
    Game game(home.path(), {"--now", "2027-01-05T10:00:00"});
    EXPECT_EQ(game.Scene(), "Splash");
    game.Advance(3.0);
    ASSERT_EQ(game.Scene(), "Start") << "the splash moves on by itself";
    EXPECT_EQ(game.Int("coins"), 0) << "the first launch leaves an empty wallet";
    EXPECT_EQ(game.Text("Canvas/ScoreText"), "最高分: 0");
    game.Advance(1.5);
    EXPECT_TRUE(game.Find("Canvas/SignPanel")["active"].get<bool>()) << "the day's sign-in opens by itself";
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/CloseButtonSign"));

    ASSERT_TRUE(game.Click("Canvas/NormalButton"));
    game.Advance(1.5);
    ASSERT_EQ(game.Scene(), "Main");
    EXPECT_EQ(game.Int("game_mode"), 0);
    EXPECT_EQ(game.Text("Canvas/BombButton/Badge/Counter"), "3");
    EXPECT_EQ(game.Text("Canvas/HeartButton/Badge/Counter"), "3");
    EXPECT_EQ(game.Text("Canvas/TornadoButton/Badge/Counter"), "2");

    // Only proves that the button exists. No game is lost here, so the way home is made by loading
    // the scene directly.
    ASSERT_TRUE(game.Send({{"cmd", "find"}, {"path", "Canvas/GameOver/Card/HomeButton"}})["ok"].get<bool>());
    // The home button sits on the game-over card; a lost game shows it.
    game.Send({{"cmd", "load"}, {"scene", "Start"}});
    game.Advance(0.5);
    ASSERT_EQ(game.Scene(), "Start");
    // The process is still the one that opened the prompt before, so loading the scene again must
    // not bring it back.
    EXPECT_FALSE(game.Find("Canvas/SignPanel")["active"].get<bool>()) << "opened once per run";
    ASSERT_TRUE(game.Click("Canvas/ArcadeButton"));
    game.Advance(1.5);
    EXPECT_EQ(game.Scene(), "Main");
    EXPECT_EQ(game.Int("game_mode"), 1);
    EXPECT_EQ(game.Int("coins"), 0);
    EXPECT_EQ(game.Finish(), 0);

    // A second start of the same installation grants nothing again.
    Game again(home.path(), {"--now", "2027-01-05T11:00:00"});
    again.Advance(3.0);
    EXPECT_EQ(again.Scene(), "Start");
    // A second grant would show as 6 here, since the first launch already left 3 bombs in the
    // store.
    EXPECT_EQ(again.Int("counter_bomb"), 3);
    EXPECT_EQ(again.Int("coins"), 0);
}

// Both dialogs are read by their active flag, which Find gives for hidden objects too, so closing
// can be checked as well as opening.
TEST(FrontendFlow, TheStartScenesSettingsContactAndCoinShopOpenAndClose) {
    VextorProcess::TempFolder home;
    Game game(home.path(), {"--now", "2027-01-05T10:00:00", "--scene", "Start"});
    game.Advance(1.5);
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/CloseButtonSign"));
    auto shown = [&](const std::string& path) { return game.Find(path)["active"].get<bool>(); };

    ASSERT_TRUE(game.Click("Canvas/SettingsButton"));
    EXPECT_TRUE(shown("Canvas/SettingPanel"));
    ASSERT_TRUE(game.Click("Canvas/SettingPanel/Card/MusicToggle"));
    // One click from the initial state stores 0, so music starts switched on.
    EXPECT_EQ(game.Int("audio_music"), 0);
    ASSERT_TRUE(game.Click("Canvas/SettingPanel/Card/ContactUsButton"));
    EXPECT_TRUE(shown("Canvas/EmailPanel"));
    ASSERT_TRUE(game.Click("Canvas/EmailPanel/Btn_Close_UserPanel"));
    ASSERT_TRUE(game.Click("Canvas/SettingPanel/CloseButton_SettingPanel"));
    EXPECT_FALSE(shown("Canvas/SettingPanel"));
    EXPECT_FALSE(shown("Canvas/EmailPanel"));

    // The coin shop: a video watched to its end in the desktop simulation pays 500 once.
    // Entered straight into "Start", no first launch has emptied the wallet's default.
    const int wallet = std::stoi(game.Text("Canvas/CoinCounter/CoinText"));
    ASSERT_TRUE(game.Click("Canvas/CoinCounter/CoinShopButton"));
    EXPECT_TRUE(shown("UiCanvas_CoinPanel"));
    ASSERT_TRUE(game.Click("UiCanvas_CoinPanel/Panel/AD/Panel/Btn"));
    // Long enough for the video to reach its end; the reward is paid for a finished video, and its
    // close button is pressed only after that.
    game.Advance(6.0);
    ASSERT_TRUE(game.Click("UiCanvas_RewardVideo/Panel/AD/Close"));
    game.Advance(0.1);
    EXPECT_EQ(game.Int("coins"), wallet + 500);
    EXPECT_FALSE(shown("UiCanvas_CoinPanel")) << "a paid reward closes the dialog";
    EXPECT_EQ(game.Text("Canvas/CoinCounter/CoinText"), std::to_string(wallet + 500));
    EXPECT_EQ(game.Finish(), 0);
}

// Winning goes through two steps, and the test watches both: the reward is first held in
// tournament_reward, then a button moves it to the coins. After that, neither the other button,
// nor the close at noon, nor a restart may add to it.
TEST(FrontendFlow, ATournamentJoinedOnFridayNoonAndWonPaysOnceAcrossButtonsAndRestarts) {
    VextorProcess::TempFolder home;
    {
        Game game(home.path(), {"--now", "2027-01-01T12:00:00", "--scene", "Start"});
        // A run entered at "Start" keeps the wallet's default, so it is zeroed to let the later
        // sums be exact amounts.
        game.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 0}});
        game.Send({{"cmd", "frames"}, {"count", 2}});
        ASSERT_TRUE(game.Click("Canvas/TournamentButton"));
        EXPECT_EQ(game.Text("Canvas/TournamentPanel/Card/Description"),
                  "你想参加吗？ \n 获取方块: 262,144  在不到 24 小时内获得2,000 金币");
        ASSERT_TRUE(game.Click("Canvas/TournamentPanel/Card/StartButton"));
        game.Advance(1.5);
        ASSERT_EQ(game.Scene(), "Main");
        EXPECT_EQ(game.Int("game_mode"), 2);
        EXPECT_EQ(game.Int("tournament_start"), 1);

        // The field comes back from the snapshot when the scene loads again; the halves meet in the
        // first physics steps.
        WriteTwoHalvesOfTheTarget(home.path() / "data");
        // The snapshot has to be on disk before this load, which is what reads it. Two equal
        // halves of 262144 are 131072 each, and their merge reaches the target.
        game.Send({{"cmd", "load"}, {"scene", "Main"}});
        game.Send({{"cmd", "frames"}, {"count", 6}});
        EXPECT_EQ(game.Int("tournament_start"), 0);
        ASSERT_EQ(game.Int("tournament_reward"), 2000) << "won";
        EXPECT_EQ(game.Text("Canvas/TournamentPanel/Card/Description"), "恭喜你拿到方块: 262144\n 获得: 2000 金币");
        ASSERT_TRUE(game.Click("Canvas/TournamentPanel/Card/FinishButton"));
        EXPECT_EQ(game.Int("coins"), 2000);
        EXPECT_FALSE(game.Click("Canvas/TournamentPanel/Card/CloseButtonTournament")) << "the panel has closed";
        // The close comes with the game still open.
        game.Clock("2027-01-02T11:59:55");
        // From 11:59:55 eight seconds run to 12:00:03, past Saturday noon. A win that was still
        // counted as open would be settled again here.
        game.Advance(8.0);
        EXPECT_EQ(game.Int("coins"), 2000);
        EXPECT_EQ(game.Finish(), 0);
    }
    Game again(home.path(), {"--now", "2027-01-02T11:59:58", "--scene", "Start"});
    // From 11:59:58 five seconds cross the same noon, this time in a process that knows of the win
    // only from the stored settings.
    again.Advance(5.0);
    EXPECT_EQ(again.Int("coins"), 2000) << "a restart at the close pays nothing";
    EXPECT_EQ(again.Finish(), 0);
}

// Covers the consolation of 100 twice, collected once through the close button and once through
// the finish button: both must pay it.
TEST(FrontendFlow, ATournamentLostAtTheCloseAndOneOpenedOnSunday) {
    VextorProcess::TempFolder home;
    Game game(home.path(), {"--now", "2027-01-01T18:00:00", "--scene", "Start"});
    game.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 0}});
    game.Send({{"cmd", "frames"}, {"count", 2}});
    ASSERT_TRUE(game.Click("Canvas/TournamentButton"));
    ASSERT_TRUE(game.Click("Canvas/TournamentPanel/Card/StartButton"));
    game.Advance(1.5);
    game.Clock("2027-01-02T11:59:50");
    game.Advance(9.0);
    // Held back like a win's reward; the coins change only when the panel's button is clicked.
    EXPECT_EQ(game.Int("tournament_reward"), 100);
    EXPECT_EQ(game.Text("Canvas/TournamentPanel/Card/Description"), "祝你下次好运, 您获得: \n100 金币");
    ASSERT_TRUE(game.Click("Canvas/TournamentPanel/Card/CloseButtonTournament"));
    EXPECT_EQ(game.Int("coins"), 100);

    // The next week's tournament, joined on Friday and opened again on Sunday morning.
    game.Clock("2027-01-08T13:00:00");
    game.Send({{"cmd", "load"}, {"scene", "Start"}});
    game.Advance(0.5);
    ASSERT_TRUE(game.Click("Canvas/TournamentButton"));
    ASSERT_TRUE(game.Click("Canvas/TournamentPanel/Card/StartButton"));
    game.Advance(1.5);
    game.Clock("2027-01-10T10:00:00");
    // The clock has jumped from Friday past Saturday noon in one step, and the tournament must
    // still be running when the scene loads.
    game.Send({{"cmd", "load"}, {"scene", "Start"}});
    game.Advance(0.5);
    EXPECT_EQ(game.Find("TournamentManager")["components"]["TournamentManager"]["time"], "02:00:00")
        << "counts down to Sunday noon";
    game.Clock("2027-01-10T11:59:58");
    // Two seconds from 11:59:58 land on Sunday noon itself, so the close must be noticed at that
    // moment and not some time later.
    game.Advance(2.0);
    EXPECT_EQ(game.Int("tournament_reward"), 100);
    ASSERT_TRUE(game.Click("Canvas/TournamentPanel/Card/FinishButton"));
    // The 100 from the first week plus 100 from this one.
    EXPECT_EQ(game.Int("coins"), 200);
    EXPECT_EQ(game.Finish(), 0);
}

// Moves the clock by hand between claims. SignNum holds the number of the last day claimed, and it
// counts claims, not calendar days.
TEST(FrontendFlow, SignInOnDayOneTheSameDayALaterDayAndAfterTheSeventh) {
    VextorProcess::TempFolder home;
    Game game(home.path(), {"--now", "2027-01-04T09:00:00", "--scene", "Start"});
    game.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 0}});
    game.Advance(1.5);
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/ReceiveButton"));
    EXPECT_EQ(game.Int("coins"), 500);
    EXPECT_EQ(game.Int("SignNum"), 1);
    ASSERT_TRUE(game.Click("Canvas/SignButton"));
    EXPECT_FALSE(game.Click("Canvas/SignPanel/Card/ReceiveButton")) << "the same day: nothing to claim";
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/CloseButtonSign"));

    // The 5th is skipped on purpose: a missed day does not start the series again, so the next
    // claim is still day 2.
    game.Clock("2027-01-06T09:00:00");
    ASSERT_TRUE(game.Click("Canvas/SignButton"));
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/ToggleButton")) << "the doubling starts on; switch it off";
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/ReceiveButton"));
    EXPECT_EQ(game.Int("SignNum"), 2);
    // Exactly 1, because this run began at "Start" and never received the first launch's 3 bombs.
    EXPECT_EQ(game.Int("counter_bomb"), 1);

    // Writes the seventh claim straight into the settings in place of five more days of clicking.
    game.Send({{"cmd", "prefs_set"}, {"key", "SignNum"}, {"type", "int"}, {"value", 7}});
    game.Clock("2027-01-08T09:00:00");
    ASSERT_TRUE(game.Click("Canvas/SignButton"));
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/ToggleButton"));
    ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/ReceiveButton"));
    EXPECT_EQ(game.Int("SignNum"), 1) << "after the seventh, day 1 again";
    // Day 1 paid 500 twice, now and on the 4th; day 2 gave a bomb and no coins.
    EXPECT_EQ(game.Int("coins"), 1000);
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace vextor::test
