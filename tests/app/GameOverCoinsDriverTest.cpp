// The coins of a finished game through the driver of the real binary: a field that merges three
// times as it loads (a chain that pays coins) and is won by its last merge; leaving the game-over
// card by its home button pays the figure the card shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SavedField.h"
#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

// Three pairs side by side across the lane, each pair touching: they merge in the first physics
// steps, the last pair into the winning value. No result meets another of its value.
void WriteThreeTouchingPairs(const std::filesystem::path& data) {
    WriteSavedField(data, {{-3.45, -3.0, 2}, {-2.55, -3.0, 2}, {-0.45, -3.0, 8}, {0.45, -3.0, 8},
                           {2.55, -3.0, 536870912}, {3.45, -3.0, 536870912}});
}

TEST(GameOverCoinsDriver, HomeOnTheGameOverCardPaysTheCoinsTheCardShows) {
    VextorProcess::TempFolder home;
    const std::filesystem::path data = home.path() / "data";
    WriteThreeTouchingPairs(data);
    VextorProcess v({"--headless", "--drive", "--scene", "Empty", "--data-dir", data.string(), "--seed", "5"},
                    home.path());
    auto ok = [&v](const json& request) {
        json answer = v.Send(request);
        EXPECT_EQ(answer["ok"], true) << request.dump() << " → " << answer.dump();
        return answer;
    };
    auto active = [&](const char* path) { return ok({{"cmd", "find"}, {"path", path}})["object"]["active"] == true; };
    ok({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", 0}});
    ok({{"cmd", "prefs_set"}, {"key", "first_time"}, {"type", "int"}, {"value", 0}});
    ok({{"cmd", "load"}, {"scene", "Main"}});
    ok({{"cmd", "frames"}, {"count", 2}});
    ASSERT_EQ(ok({{"cmd", "scene"}})["scene"], "Main");
    for (int i = 0; i < 30 && !active("Canvas/GameOver"); ++i) ok({{"cmd", "advance"}, {"seconds", 0.1}});
    ASSERT_TRUE(active("Canvas/GameOver")) << "the last merge wins the game";
    EXPECT_TRUE(active("Canvas/GameOver/Card/Success"));

    const json figure =
        ok({{"cmd", "find"}, {"path", "Canvas/GameOver/Card/PanelGameover/TxtCoin"}})["object"]["components"]["Text"]["text"];
    ASSERT_TRUE(figure.is_string());
    const int shown = std::stoi(figure.get<std::string>());
    EXPECT_GE(shown, 5) << "the chain's coins are on the card";
    EXPECT_LE(shown, 20);

    ASSERT_EQ(ok({{"cmd", "click"}, {"path", "Canvas/GameOver/Card/HomeButton"}})["ok"], true);
    ok({{"cmd", "advance"}, {"seconds", 3.0}});
    EXPECT_EQ(ok({{"cmd", "scene"}})["scene"], "Start");
    EXPECT_EQ(v.PrefsInt("coins"), shown);
    EXPECT_EQ(ok({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(v.Finish().exitCode, 0);
}

}  // namespace
}  // namespace vextor::test
