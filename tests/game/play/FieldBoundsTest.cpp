// Cubes stay in the world of the gameplay scene: a tornado's catch stays under the barriers, and a
// cube that goes out over the open near end ends the game instead of vanishing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/GameplayManager.h"
#include "game/play/Pool_Manager.h"
#include "game/play/StorageManager.h"
#include "game/scenes/MainSceneFixture.h"

namespace {

using vextor_test::MainSceneFixture;

GameplayManager& Gameplay() { return *GameplayManager::instance; }

// [SECTION] tornadoes on a tall field

struct TallField {
    int seed;
    float z;  // depth of the row of columns
};

class TornadoOnATallField : public MainSceneFixture, public ::testing::WithParamInterface<TallField> {};

// Five columns of six cubes in a row across the field: a tornado among them catches cubes already
// high up, which fly to the top of the field. Every one of these seeds threw a cube higher than the
// barriers, and some of them over the far one.
TEST_P(TornadoOnATallField, CaughtCubesStayBelowTheBarriersTop) {
    engine::Random::InitState(static_cast<std::uint32_t>(GetParam().seed));
    engine::Prefs::SetInt(GamePrefs::COUNTER_TORNADO, 1);
    nlohmann::json items = nlohmann::json::array();
    int value = 4;
    for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
        for (int level = 0; level < 6; ++level) {
            items.push_back({{"position", {{"x", x}, {"y", 0.5f + static_cast<float>(level)}, {"z", GetParam().z}}},
                             {"quaternion", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                             {"value", value}});
            value = value >= (1 << 20) ? 4 : value * 2;
        }
    std::ofstream(dataFolder / StorageManager::FILE_NAME) << nlohmann::json{{"Items", items}}.dump();
    GamePrefs::SetBool(GamePrefs::FIRST_TIME, false);
    Load();
    Run(1.0);
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    Spawner().SpawnTornado();
    Frames(1);
    ASSERT_EQ(Waiting()->type, Cube::Type::TORNADO);
    Launch(*Waiting(), 0.0f);

    const float top = data.field.wallHeight + data.field.barrierHeight;
    bool caught = false;
    float highest = 0.0f;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        for (Cube* c : ActiveCubes()) {
            caught = caught || c->isFly;
            highest = std::max(highest, c->transform().position().y);
        }
    }
    EXPECT_TRUE(caught);
    EXPECT_LT(highest, top);
    EXPECT_EQ(Gameplay().lostCubes, 0);
    EXPECT_FALSE(engine::Log::Contains("left the world"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, TornadoOnATallField,
                         ::testing::Values(TallField{1, -4.0f}, TallField{2, -2.0f}, TallField{2, -4.0f},
                                           TallField{5, -4.0f}, TallField{7, -4.0f}, TallField{9, -4.0f}),
                         [](const auto& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Depth" +
                                    std::to_string(static_cast<int>(-info.param.z));
                         });

// [SECTION] leaving the world

struct Exit {
    const char* name;
    engine::Vector3 from;      // where the heavy cube lies
    engine::Vector3 to;        // where it is then put, as by a fault of the physics
    engine::Vector3 velocity;  // the shove it gets
    bool lost;                 // the game ends as lost
    int lostCubes;
};

class CubeLeavingTheWorld : public MainSceneFixture, public ::testing::WithParamInterface<Exit> {};

// A heavy cube behind the line, shoved back off the open near end, has crossed the line: the game
// ends as lost with the ordinary card. Through the floor's edge elsewhere it is a cube lost, counted.
TEST_P(CubeLeavingTheWorld, OverTheNearEndLosesTheGameElsewhereItIsCountedLost) {
    const Exit& c = GetParam();
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    Run(1.0);
    Cube& heavy = *Pool_Manager::instance->GetCube(c.from, engine::IdentityRotation(), false, Cube::Type::HEAVY)
                       ->GetComponent<Cube>();
    heavy.SetRef(&Spawner());
    heavy.SetSpecial(Cube::HEAVY_TYPE::IRON);
    Spawner().AddToField(&heavy);
    const engine::Ref<Cube> ref(&heavy);
    Frames(1);
    heavy.transform().SetPosition(c.to);
    Body(heavy).SetVelocity(c.velocity);
    Run(3.0);

    EXPECT_FALSE(ref && ref->gameObject().activeInHierarchy()) << "still on the field";
    EXPECT_EQ(Gameplay().IsGameOver(), c.lost);
    EXPECT_EQ(Object("Canvas/GameOver")->activeSelf(), c.lost);
    EXPECT_EQ(engine::Log::Contains("went over the near end"), c.lost);
    EXPECT_EQ(Gameplay().lostCubes, c.lostCubes);
}

INSTANTIATE_TEST_SUITE_P(Ways, CubeLeavingTheWorld,
                         ::testing::Values(Exit{"OverTheNearEnd", {2.5f, 0.5f, -10.5f}, {2.5f, 0.5f, -10.5f}, {0.0f, 0.0f, -9.0f}, true, 0},
                                           Exit{"BelowTheFloor", {2.5f, 0.5f, -4.0f}, {2.5f, -3.0f, -4.0f}, {0.0f, -5.0f, 0.0f}, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
