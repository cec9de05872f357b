// Through the real binary's driver: a touch that begins on an open dialog over the waiting cube is
// the dialog's, never the field's; and the desktop's simulated advertisements appear only in a run
// that asks for them, never over the sign-in prompt or the first screen after the splash.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SavedField.h"
#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

class Driven {
public:
    Driven(const std::filesystem::path& home, const std::vector<std::string>& args) : process_(args, home) {}
    json Ok(const json& request) {
        json answer = process_.Send(request);
        EXPECT_EQ(answer["ok"], true) << request.dump() << " → " << answer.dump().substr(0, 400);
        return answer;
    }
    json Find(const std::string& path) { return Ok({{"cmd", "find"}, {"path", path}})["object"]; }
    bool Active(const std::string& path) { return Find(path)["active"].get<bool>(); }
    bool Click(const std::string& path) { return process_.Send({{"cmd", "click"}, {"path", path}})["ok"].get<bool>(); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    int TimesShown(const std::string& dialog) { return Find(dialog)["components"][dialog]["timesShown"].get<int>(); }
    // The waiting cube (numbered, not launched, at the spawn point), or null.
    json Waiting() {
        const json cubes = Ok({{"cmd", "objects"}, {"tag", "cube"}});
        for (const json& o : cubes["objects"]) {
            const json& cube = o["components"]["Cube"];
            if (cube["type"] == "PLAYER" && cube["isShooted"] == false) return o;
        }
        return nullptr;
    }
    json ScreenOf(const json& position) {
        return Ok({{"cmd", "world_to_screen"}, {"x", position[0]}, {"y", position[1]}, {"z", position[2]}});
    }
    // Down on the waiting cube, dragged 260 pixels aside and lifted: an aimed launch on the field,
    // and on a dialog a press that slides off whatever button it began on, so it clicks nothing.
    void DragFrom(const json& screen) {
        const float x = screen["x"].get<float>(), y = screen["y"].get<float>();
        for (const json& r : {json{{"cmd", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}},
                              json{{"cmd", "touch"}, {"phase", "moved"}, {"x", x + 260.0f}, {"y", y}},
                              json{{"cmd", "touch"}, {"phase", "ended"}, {"x", x + 260.0f}, {"y", y}}}) {
            Ok(r);
            Ok({{"cmd", "frames"}, {"count", 1}});
        }
        Ok({{"cmd", "frames"}, {"count", 2}});
    }
    int Finish() { return process_.Finish().exitCode; }

private:
    VextorProcess process_;
};

TEST(DialogTouchDriver, ATouchOnTheRewardPanelTheInterstitialOrTheStoreOverTheWaitingCubeLeavesItWaiting) {
    VextorProcess::TempFolder home;
    const std::filesystem::path data = home.path() / "data";
    WriteTwoSixteens(data);
    Driven game(home.path(), {"--headless", "--drive", "--simulate-ads", "--scene", "Empty", "--data-dir",
                              data.string(), "--seed", "3"});
    game.Ok({{"cmd", "prefs_set"}, {"key", "first_time"}, {"type", "int"}, {"value", 0}});
    game.Ok({{"cmd", "load"}, {"scene", "Main"}});
    game.Ok({{"cmd", "frames"}, {"count", 2}});
    for (int i = 0; i < 30 && !game.Active("Canvas/RewardUI"); ++i) game.Advance(0.1);
    ASSERT_TRUE(game.Active("Canvas/RewardUI")) << "the merge into 32 opens the reward panel";
    game.Advance(1.0);  // its card has come in
    json waiting = game.Waiting();
    for (int i = 0; i < 20 && waiting.is_null(); ++i, game.Advance(0.1)) waiting = game.Waiting();
    ASSERT_TRUE(waiting.is_object()) << "a cube waits under the panel";
    const std::string path = waiting["path"];
    const json at = game.ScreenOf(waiting["position"]);

    struct Step {
        const char* dialog;  // open over the waiting cube for the touch
        const char* close;
    };
    for (const Step& step : {Step{"Canvas/RewardUI", "Canvas/RewardUI/Card/CloseButton"},
                             Step{"UiCanvas_Inters/Panel", "UiCanvas_Inters/Panel/AD/Close"},
                             Step{"Canvas/StorePanel", "Canvas/StorePanel/Card/CloseButton"}}) {
        SCOPED_TRACE(step.dialog);
        if (std::string(step.dialog) == "UiCanvas_Inters/Panel") {
            // An empty stock: the bomb opens the store, and with it an interstitial over it.
            ASSERT_TRUE(game.Click("Canvas/BombButton"));
            game.Advance(1.0);
        }
        ASSERT_TRUE(game.Active(step.dialog));
        game.DragFrom(at);
        const json cube = game.Find(path);
        EXPECT_EQ(cube["components"]["Cube"]["isShooted"], false) << "the touch was the dialog's";
        EXPECT_EQ(cube["position"], waiting["position"]) << "not even aimed";
        EXPECT_TRUE(game.Active(step.dialog)) << "and it closed nothing";
        ASSERT_TRUE(game.Click(step.close));
        game.Advance(0.2);
    }
    game.DragFrom(at);
    EXPECT_EQ(game.Find(path)["components"]["Cube"]["isShooted"], true) << "with no dialog over it, the touch launches it";
    EXPECT_EQ(game.Finish(), 0);
}

// A fresh installation from the splash, with and without simulated advertisements: the sign-in
// prompt opens by itself on the first screen, and no interstitial covers it or that screen, not
// even when the settings (which renew the advertisements) are opened there. In the game after it,
// only a run that simulates advertisements shows its banner and an interstitial with the store.
TEST(DialogTouchDriver, NoInterstitialOverTheFirstScreenAfterTheSplashAndNoneAtAllUnlessSimulated) {
    for (const bool simulate : {false, true}) {
        SCOPED_TRACE(simulate ? "--simulate-ads" : "no flag");
        VextorProcess::TempFolder home;
        std::vector<std::string> args{"--headless", "--drive", "--data-dir", (home.path() / "data").string(),
                                      "--seed", "7", "--now", "2027-01-05T10:00:00"};
        if (simulate) args.push_back("--simulate-ads");
        Driven game(home.path(), args);
        game.Advance(3.0);
        ASSERT_EQ(game.Ok({{"cmd", "scene"}})["scene"], "Start");
        game.Advance(1.5);
        ASSERT_TRUE(game.Active("Canvas/SignPanel")) << "the day's sign-in opens by itself";
        ASSERT_TRUE(game.Click("Canvas/SignPanel/Card/CloseButtonSign"));
        ASSERT_TRUE(game.Click("Canvas/SettingsButton"));
        game.Advance(1.0);
        ASSERT_TRUE(game.Click("Canvas/SettingPanel/CloseButton_SettingPanel"));
        game.Advance(1.0);
        EXPECT_EQ(game.TimesShown("UiCanvas_Inters"), 0) << "nothing over the first screen or the prompt";
        EXPECT_EQ(game.Find("SDKManager")["components"]["SDKManager"]["firstScreenAfterSplash"], true);

        ASSERT_TRUE(game.Click("Canvas/NormalButton"));
        game.Advance(2.0);
        ASSERT_EQ(game.Ok({{"cmd", "scene"}})["scene"], "Main");
        EXPECT_EQ(game.TimesShown("UiCanvas_Banner") > 0, simulate) << "the banner as a game starts";
        ASSERT_TRUE(game.Click("Canvas/SettingsButton"));
        game.Advance(1.0);
        EXPECT_EQ(game.TimesShown("UiCanvas_Inters"), simulate ? 1 : 0) << "the settings of the game bring one, if simulated";
        EXPECT_EQ(game.Finish(), 0);
    }
}

}  // namespace
}  // namespace vextor::test
