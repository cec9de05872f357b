// The gameplay scene always offers a cube to launch: on a field of more cubes than the pool first
// makes, with its spawn point blocked, and when a power-up is pressed with nothing waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/GameplayManager.h"
#include "game/play/Pool_Manager.h"
#include "game/play/StorageManager.h"
#include "game/scenes/MainSceneFixture.h"

namespace {

struct Placed {
    int value;
    engine::Vector3 at;
};

// Forty-five cubes resting beside the lane in two layers, none touching another of its value, and
// none of a value a launched cube can reach in a few throws: the field cannot merge, and with the
// waiting cube it holds more cubes than the pool makes before it reuses.
std::vector<Placed> CrowdedField() {
    std::vector<Placed> cubes;
    const float columns[] = {-4.1f, -3.0f, -1.9f, 1.9f, 3.0f, 4.1f};
    const float rows[] = {-0.7f, -1.9f, -3.1f, -4.3f, -5.5f};
    for (float y : {0.5f, 1.5f})
        for (float x : columns)
            for (float z : rows) {
                if (cubes.size() == 45) break;
                const int exponent = 6 + static_cast<int>(cubes.size() % 23);
                cubes.push_back({1 << exponent, {x, y, z}});
            }
    return cubes;
}

class WaitingCube : public vextor_test::MainSceneFixture {
public:
    void Snapshot(const std::vector<Placed>& cubes) {
        nlohmann::json items = nlohmann::json::array();
        for (const Placed& c : cubes)
            items.push_back({{"position", {{"x", c.at.x}, {"y", c.at.y}, {"z", c.at.z}}},
                             {"quaternion", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                             {"value", c.value}});
        std::ofstream(dataFolder / StorageManager::FILE_NAME) << nlohmann::json{{"Items", items}}.dump();
        GamePrefs::SetBool(GamePrefs::FIRST_TIME, false);
    }

    // A cube is ready to be thrown: unlaunched, at the spawn point, and the first thing a touch on
    // it meets.
    bool Touchable(Cube& cube) const {
        if (cube.IsShooted() || glm::distance(cube.transform().position(), data.field.spawnPoint) > 0.05f) return false;
        const engine::Vector2 at = ScreenOf(cube.transform().position());
        engine::RaycastHit hit;
        return engine::Physics::Raycast(engine::Camera::main()->ScreenPointToRay({at.x, at.y, 0.0f}), hit) &&
               hit.collider && &hit.collider->gameObject() == &cube.gameObject();
    }

    static bool OnTheList(const Cube* cube) {
        return std::any_of(Spawner().cubesSpawns.begin(), Spawner().cubesSpawns.end(),
                           [cube](const engine::Ref<Cube>& c) { return c.get() == cube; });
    }
};

TEST_F(WaitingCube, ACrowdedFieldTakesTenLaunchesEachLeavingTheSpawnPoint) {
    const std::vector<Placed> field = CrowdedField();
    for (std::size_t i = 0; i < field.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_FALSE(field[i].value == field[j].value && glm::distance(field[i].at, field[j].at) < 2.5f)
                << "the fixture lets two cubes merge";
    Snapshot(field);
    Load();
    Run(1.0);

    std::vector<engine::Ref<Cube>> restored;
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) restored.emplace_back(c);
    ASSERT_EQ(restored.size(), 45u) << "the whole field comes back";

    const float xs[] = {0.0f, -0.6f, 0.6f};
    for (int launch = 0; launch < 10; ++launch) {
        SCOPED_TRACE(launch);
        ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr && !Waiting()->IsShooted(); }, 2.0));
        Cube& waiting = *Waiting();
        for (const engine::Ref<Cube>& c : restored) {
            ASSERT_TRUE(c && c->gameObject().activeSelf()) << "a restored cube left the field";
            ASSERT_NE(c.get(), &waiting) << "a cube on the field was taken for the waiting cube";
        }
        ASSERT_TRUE(Touchable(waiting));
        Launch(waiting, xs[launch % 3]);
        Run(0.3);
        EXPECT_TRUE(waiting.IsShooted());
        // Merged away (back in the pool), or well down the lane.
        EXPECT_TRUE(!waiting.gameObject().activeSelf() ||
                    waiting.transform().position().z > data.field.spawnPoint.z + 3.0f)
            << waiting.transform().position().z;
        ASSERT_FALSE(GameplayManager::instance->IsGameOver());
    }
    EXPECT_GT(Pool_Manager::instance->cubes.size(), static_cast<std::size_t>(GameConstants::CUBES_LIMIT_SPAWN));
    for (const engine::Ref<Cube>& c : restored) EXPECT_TRUE(OnTheList(c.get()));
}

// A cube comes to rest on the spawn point while the next cube is due, as when the field is full up to
// the line and the launched cube cannot leave: the spawn waits for the space, and if it stays
// taken the game ends as lost, with the ordinary card.
struct Blocker {
    const char* name;
    double clearsAfter;  // seconds after the launch; < 0: never
    bool lost;
};

class WaitingCubeBlocked : public WaitingCube, public ::testing::WithParamInterface<Blocker> {};

TEST_P(WaitingCubeBlocked, SpawnWaitsForTheSpawnPointAndLosesIfItStaysTaken) {
    const Blocker& c = GetParam();
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    Cube& launched = *Waiting();
    Launch(launched, 0.0f);
    Cube& blocker = *Pool_Manager::instance->GetCube(data.field.spawnPoint, engine::IdentityRotation(), false,
                                                     Cube::Type::NORMAL)->GetComponent<Cube>();
    blocker.SetValue(1 << 20);
    Spawner().AddToField(&blocker);

    const double step = 0.1;
    for (double t = 0.0; t < 4.0; t += step) {
        if (c.clearsAfter >= 0.0 && t >= c.clearsAfter && blocker.gameObject().activeSelf()) {
            std::erase_if(Spawner().cubesSpawns, [&](const engine::Ref<Cube>& r) { return r.get() == &blocker; });
            Pool_Manager::instance->DesactiveCube(&blocker.gameObject());
        }
        if (blocker.gameObject().activeSelf()) {
            ASSERT_EQ(Spawner().tempCube.get(), &launched) << "spawned onto the cube at " << t;
        }
        Run(step);
    }
    EXPECT_EQ(GameplayManager::instance->IsGameOver(), c.lost);
    EXPECT_EQ(Object("Canvas/GameOver")->activeSelf(), c.lost);
    if (c.lost) {
        EXPECT_TRUE(engine::Log::Contains("cannot take another cube"));
    } else {
        ASSERT_NE(Waiting(), nullptr);
        EXPECT_TRUE(Touchable(*Waiting()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitingCubeBlocked,
                         ::testing::Values(Blocker{"ClearsWithinTheWait", 1.5, false},
                                           Blocker{"StaysForGood", -1.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A power-up button pressed while nothing waits at the spawn point (the spawn is held back) spends
// nothing and starts no cooldown; once a cube waits it works as always.
TEST_F(WaitingCube, PowerUpWithNoWaitingCubeIsNotSpent) {
    engine::Prefs::SetInt(GamePrefs::COUNTER_BOMB, 2);
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    Launch(*Waiting(), 0.0f);
    Cube& blocker = *Pool_Manager::instance->GetCube(data.field.spawnPoint, engine::IdentityRotation(), false,
                                                     Cube::Type::NORMAL)->GetComponent<Cube>();
    blocker.SetValue(1 << 20);
    Run(1.0);  // the spawn is due and held back

    engine::Button& bomb = *Object("Canvas/BombButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/BombButton"));
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::COUNTER_BOMB), 2);
    EXPECT_EQ(Object("Canvas/BombButton/Badge/Counter")->GetComponent<engine::Text>()->text, "2");
    EXPECT_TRUE(bomb.interactable) << "a cooldown started";
    for (Cube* cube : ActiveCubes()) EXPECT_NE(cube->type, Cube::Type::BOMB);

    Pool_Manager::instance->DesactiveCube(&blocker.gameObject());
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr && !Waiting()->IsShooted(); }, 1.0));
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/BombButton"));
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::COUNTER_BOMB), 1);
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_EQ(Waiting()->type, Cube::Type::BOMB);
    EXPECT_FALSE(bomb.interactable);
}

}  // namespace
