// The rules of one game as an automation client meets them through the driver of the real binary:
// a touch on a cube resting on the field does nothing, and tornadoes on the opening field leave
// every cube inside the walls, every listed cube on the field and the game running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

// The field of the shipped scene: the side walls' inner faces and the far wall's.
constexpr double HALF_WIDTH = 5.0;
constexpr double FAR_Z = 0.0;

class PlayRulesDriver : public ::testing::Test {
protected:
    VextorProcess::TempFolder home;
    VextorProcess vextor{{"--headless", "--drive", "--scene", "Main", "--data-dir", (home.path() / "data").string(),
                          "--seed", "3"},
                         home.path()};

    json Cubes() {
        json answer = vextor.Send({{"cmd", "objects"}, {"tag", "cube"}});
        EXPECT_EQ(answer["ok"], true) << answer.dump();
        return answer.value("objects", json::array());
    }
    // The cube at the spawn point that has not been thrown, or null.
    json Waiting() {
        for (const json& o : Cubes())
            if (o["components"]["Cube"]["isShooted"] == false && o["position"][2].get<double>() < -8.0) return o;
        return nullptr;
    }
    json Component(const char* path, const char* component) {
        return vextor.Send({{"cmd", "find"}, {"path", path}})["object"]["components"][component];
    }
    void Advance(double seconds) { vextor.Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    json Screen(const json& world) {
        return vextor.Send({{"cmd", "world_to_screen"}, {"x", world[0]}, {"y", world[1]}, {"z", world[2]}});
    }
    // Down on `object`, a drag to the screen point over the world x `toX`, lift.
    void Throw(const json& object, double toX) {
        const json p = object["position"];
        const json from = Screen(p), to = Screen(json::array({toX, p[1], p[2]}));
        vextor.Send({{"cmd", "touch"}, {"phase", "began"}, {"x", from["x"]}, {"y", from["y"]}});
        vextor.Send({{"cmd", "frames"}, {"count", 1}});
        vextor.Send({{"cmd", "touch"}, {"phase", "moved"}, {"x", to["x"]}, {"y", to["y"]}});
        vextor.Send({{"cmd", "frames"}, {"count", 1}});
        vextor.Send({{"cmd", "touch"}, {"phase", "ended"}, {"x", to["x"]}, {"y", to["y"]}});
        vextor.Send({{"cmd", "frames"}, {"count", 1}});
    }
};

TEST_F(PlayRulesDriver, TouchOnAFieldCubeChangesNothing) {
    Advance(3.0);  // the opening pattern has landed
    const json waiting = Waiting();
    ASSERT_TRUE(waiting.is_object());
    json resting;
    for (const json& o : Cubes())
        if (o["position"][2].get<double>() > -6.0) resting = o;
    ASSERT_TRUE(resting.is_object());

    Throw(resting, resting["position"][0].get<double>() > 0 ? -3.0 : 3.0);
    Advance(1.5);

    const json after = vextor.Send({{"cmd", "find"}, {"path", resting["path"]}})["object"];
    EXPECT_EQ(after["active"], true);
    EXPECT_EQ(after["components"]["Cube"]["isShooted"], false);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after["position"][i].get<double>(), resting["position"][i].get<double>(), 0.05) << i;
    const json still = Waiting();
    ASSERT_TRUE(still.is_object());
    EXPECT_EQ(still["path"], waiting["path"]);
    EXPECT_EQ(Component("GameplayManager", "GameplayManager")["isGameOver"], false);
}

TEST_F(PlayRulesDriver, TornadoesKeepTheOpeningFieldWholeAndEndNoGame) {
    ASSERT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "counter_tornado"}, {"type", "int"}, {"value", 5}})["ok"], true);
    Advance(3.0);
    for (int tornado = 1; tornado <= 3; ++tornado) {
        SCOPED_TRACE(tornado);
        const json click = vextor.Send({{"cmd", "click"}, {"path", "Canvas/TornadoButton"}});
        ASSERT_EQ(click["ok"], true) << click.dump();
        vextor.Send({{"cmd", "frames"}, {"count", 1}});
        const json tornadoCube = Waiting();
        ASSERT_TRUE(tornadoCube.is_object());
        ASSERT_EQ(tornadoCube["components"]["Cube"]["type"], "TORNADO");
        // Aimed at a cube on the field.
        double aim = 0.0;
        for (const json& o : Cubes())
            if (o["position"][2].get<double>() > -6.0) aim = std::clamp(o["position"][0].get<double>(), -4.0, 4.0);
        Throw(tornadoCube, aim);
        Advance(6.0);

        int onTheField = 0;
        for (const json& o : Cubes()) {
            const json& p = o["position"];
            EXPECT_LT(std::fabs(p[0].get<double>()), HALF_WIDTH) << o["path"];
            EXPECT_LT(p[2].get<double>(), FAR_Z) << o["path"];
            EXPECT_GT(p[1].get<double>(), -0.05) << o["path"];
            const std::string kind = o["components"]["Cube"]["type"];
            onTheField += kind == "NORMAL" || kind == "PLAYER" || kind == "HEAVY";
        }
        // Every listed cube is one of those on the field, each listed once.
        EXPECT_EQ(Component("CubeSpawnController", "CubeSpawnController")["cubesSpawns"], onTheField);
        EXPECT_EQ(Component("GameplayManager", "GameplayManager")["isGameOver"], false);
        Advance(56.0);  // the tornado button's cooldown
    }
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

}  // namespace
}  // namespace vextor::test
