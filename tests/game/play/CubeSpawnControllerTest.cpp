// The spawner on a small scene with real physics: the value choice, the spawn after a launch and
// the snapshot it saves, heavy cubes, power-ups and their cooldowns, arcade waves and heavy drops,
// the chain counter's coin drop, and the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/KestroTool.h"
#include "game/progression/TournamentManager.h"
#include "game/play/SpawnerScene.h"

using vextor_test::FRAME;
using vextor_test::SpawnerScene;
using vextor_test::SpawnerSceneOptions;

namespace {

// Checks the spawner by stepping a small scene through simulated time and reading the state it
// leaves. Each test builds its own SpawnerScene and loads it; most then run one frame so that the
// first cube waits in tempCube. From there they launch it, call the spawner directly or queue a
// key, and step on by frames of 0.02 s or by seconds. The main state read is tempCube, the field
// list cubesSpawns and the reached values in playfieldValues. Some outcomes show up as log lines,
// and since the log outlives a single scene, tests that need an exact number compare counts from
// before and after.
std::size_t LogCount(const std::string& fragment) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Since(0))
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Compares identity, not value: another cube with the same number does not count. A cube that is
// switched off but still listed does.
bool InField(const CubeSpawnController& spawner, const Cube* cube) {
    return std::any_of(spawner.cubesSpawns.begin(), spawner.cubesSpawns.end(),
                       [cube](const engine::Ref<Cube>& c) { return c.get() == cube; });
}

// Matches the start of the name, so a "(Clone)" suffix is accepted. "Explotion" would also match
// "ExplotionSmoke(Clone)", so a scene should hold one kind of effect when this is used. Destroyed
// objects are skipped even if they are still among the roots.
int CountNamed(const std::string& name) {
    int n = 0;
    for (engine::GameObject* root : engine::Runtime::Current().Roots())
        if (root->name.rfind(name, 0) == 0 && !root->isDestroyed()) ++n;
    return n;
}

// The cube must carry a Rigidbody; the result of GetComponent is used without a check.
engine::Vector3 Velocity(const Cube& cube) { return cube.GetComponent<engine::Rigidbody>()->velocity(); }

// Resting on the floor, a body may settle by a hair.
void ExpectAt(const Cube& cube, const engine::Vector3& where) {
    EXPECT_LT(engine::Distance(cube.transform().position(), where), 1e-3f)
        << cube.transform().position().x << ", " << cube.transform().position().y << ", "
        << cube.transform().position().z;
}

}  // namespace

// [SECTION] Value choice

TEST(CubeSpawnValueChoice, NewCubesComeFromTheExponentsBelowAQuarterOfTheLargest) {
    struct Case {
        std::vector<int> reached;
        std::set<int> drawn;  // every value that must appear, and nothing else
    };
    // The largest drawn value is a quarter of the largest reached: 64 / 4 = 16 gives 2, 4, 8 and
    // 16. The draw goes by exponent, not by the list, so 16 can appear although {2, 4, 8, 64} does
    // not contain it. With {2, 16} the quarter would be 4, but two known values are too few and
    // only 2 is drawn.
    const std::vector<Case> cases = {
        {{2}, {2}},
        {{2, 4, 8}, {2}},
        {{2, 16}, {2}},  // fewer than three values known
        {{2, 4, 16}, {2, 4}},
        {{2, 4, 8, 64}, {2, 4, 8, 16}},
        {{2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048}, {2, 4, 8, 16, 32, 64, 128, 256, 512}},
    };
    SpawnerScene scene({.withGameplay = false});
    scene.Load();
    for (const Case& c : cases) {
        scene.spawner->playfieldValues = c.reached;
        std::map<int, int> counts;
        // Enough draws that a missing value means a wrong range and not bad luck: in the last case
        // nine values share 2000 draws, about 222 each, with a tolerance of 120.
        for (int i = 0; i < 2000; ++i) ++counts[scene.spawner->GetRandomValueBasedOnPlayField()];
        std::set<int> seen;
        for (const auto& [value, n] : counts) seen.insert(value);
        EXPECT_EQ(seen, c.drawn) << "largest " << c.reached.back();
        // Each exponent is equally likely.
        for (const auto& [value, n] : counts)
            EXPECT_NEAR(n, 2000.0 / static_cast<double>(c.drawn.size()), 2000.0 * 0.06) << value;
    }
}

TEST(CubeSpawnValueChoice, HeavyThresholdFollowsTheLargestValue) {
    SpawnerScene scene({.withGameplay = false});
    scene.Load();
    // The threshold stays at 50 up to 1024, rises by 10 with each doubling to 80 at 8192, and
    // drops back to 50 at 16384. It is measured against a draw out of 1000, so 50 means about 5 %.
    const std::vector<std::pair<int, float>> cases = {{2, 50.0f},    {512, 50.0f},  {1024, 50.0f}, {2048, 60.0f},
                                                      {4096, 70.0f}, {8192, 80.0f}, {16384, 50.0f}};
    for (const auto& [largest, threshold] : cases) {
        scene.spawner->playfieldValues = {2, largest};
        EXPECT_EQ(scene.spawner->GetPorcentHeavyBasedOnPlayField(), threshold) << largest;
    }
}

TEST(CubeSpawnValueChoice, ReachedValuesStaySortedWithoutRepeats) {
    SpawnerScene scene({.withGameplay = false});
    scene.Load();
    scene.spawner->playfieldValues.clear();
    // 64 and 2 come twice, and 8 and 16 arrive after 64, so both the order and the removal of
    // repeats are exercised.
    for (int v : {2, 64, 8, 64, 2, 16}) scene.spawner->AddValue(v);
    EXPECT_EQ(scene.spawner->playfieldValues, (std::vector<int>{2, 8, 16, 64}));
}

TEST(CubeSpawnValueChoice, TournamentTargetWinsOnlyWhileATournamentRunsAndTheGameIsOn) {
    struct Case {
        bool tournament;
        bool over;
        bool wins;
    };
    // The outcome needs both conditions, so each failing row breaks just one of them.
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.tournament) + " " + std::to_string(c.over));
        SpawnerScene scene({.mode = GameConstants::GAME_MODE::TOURNAMENT});
        scene.Load();
        // AddValue reports a win through the tournament's manager, so one has to be in the scene,
        // with a frame to start, before the target value is added.
        engine::GameObject::Create("Tournament").AddComponent<TournamentManager>();
        scene.Frames(1);
        // Set in each pass, including to false, so that no pass depends on what the one before
        // left behind.
        GameConstants::SetACTIVE_TOURNAMENT(c.tournament);
        // The argument is not the new state: after SetGameOver(false) the game is over, as the
        // last check of this test confirms.
        if (c.over) scene.gameplay->SetGameOver(false);
        // Earlier passes may have logged the same line, so only the growth counts.
        const std::size_t before = LogCount("tournament won");
        scene.spawner->AddValue(GameConstants::POINTS_WIN_TOURNAMENT);
        EXPECT_EQ(LogCount("tournament won") - before, c.wins ? 1u : 0u);
        EXPECT_EQ(scene.gameplay->IsGameOver(), c.over);  // a tournament win does not end the game
    }
}

TEST(CubeSpawnSkins, SkinOfAValueIsTheFirstUnlockedRecordForIt) {
    SpawnerScene scene({.withGameplay = false});
    scene.Load();
    auto record = [](const char* cube, int value, int type) {
        SkinCube s;
        s.cube = cube;
        s.valueCube = value;
        s.type = type;
        return s;
    };
    // Records and materials are matched by index. Two records share the value 128, with cheese
    // listed before gold, and the third material is left null on purpose for ice.
    scene.spawner->skinCubesData = {record("cheese", 128, 0), record("gold", 128, 2), record("ice", 64, 0)};
    scene.spawner->skinsMaterial = {engine::Material::Create("cheese", engine::Color::White()),
                                    engine::Material::Create("gold", engine::Color::White()), nullptr};
    EXPECT_FALSE(scene.spawner->GetSkin(128).has_value());  // nothing unlocked

    // With only gold unlocked the search has to pass over cheese, and it must return the material
    // at gold's own index, 1.
    engine::Prefs::SetInt("gold", 1);
    std::optional<ElementSkin> skin = scene.spawner->GetSkin(128);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->material, scene.spawner->skinsMaterial[1]);
    EXPECT_EQ(skin->type, 2);

    // Cheese now wins although gold was unlocked earlier: the order of the list decides, not the
    // order of unlocking.
    engine::Prefs::SetInt("cheese", 1);
    EXPECT_EQ(scene.spawner->GetSkin(128)->material, scene.spawner->skinsMaterial[0]);
    EXPECT_FALSE(scene.spawner->GetSkin(64).has_value());
    engine::Prefs::SetInt("ice", 1);
    skin = scene.spawner->GetSkin(64);
    // A skin can be found and still have no material, so a caller has to check the material
    // separately from has_value.
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->material, nullptr);  // the record's material resource is missing
}

// [SECTION] Spawning

TEST(CubeSpawnSpawning, FirstCubeIsAPlayerTwoWaitingAtTheSpawnPointWithItsAimLine) {
    SpawnerScene scene;
    scene.Load();
    // The first cube is placed during this frame; before it there is no waiting cube to look at.
    scene.Frames(1);
    Cube* first = scene.spawner->tempCube.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, Cube::Type::PLAYER);
    EXPECT_EQ(first->heavyType, Cube::HEAVY_TYPE::NONE);
    EXPECT_EQ(first->GetValue(), 2);
    ExpectAt(*first, scene.spawnPoint->position());
    ASSERT_NE(first->aimLine, nullptr);
    EXPECT_TRUE(first->aimLine->activeSelf());
    EXPECT_TRUE(InField(*scene.spawner, first));
    EXPECT_EQ(scene.spawner->playfieldValues, std::vector<int>{2});
    // Not before its very first cube: nothing is saved yet.
    EXPECT_FALSE(std::filesystem::exists(scene.data / StorageManager::FILE_NAME));
}

TEST(CubeSpawnSpawning, NextCubeWaitsHalfASecondAfterTheLaunch) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    Cube* launched = scene.spawner->tempCube.get();
    scene.Launch(-400.0f);  // dragged far left: the launch speed does not depend on the drag
    EXPECT_EQ(Velocity(*launched), engine::Vector3(0.0f, 0.0f, 45.0f));

    scene.Seconds(0.48);  // after the touch-up
    EXPECT_EQ(scene.spawner->tempCube.get(), launched);
    scene.Seconds(0.04);  // 0.52 s
    Cube* next = scene.spawner->tempCube.get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, launched);
    EXPECT_EQ(next->type, Cube::Type::PLAYER);
    ExpectAt(*next, scene.spawnPoint->position());
    EXPECT_TRUE(next->aimLine->activeSelf());
    EXPECT_TRUE(InField(*scene.spawner, launched));
}

TEST(CubeSpawnSpawning, SecondSpawnSavesTheFieldWithTheLaunchedCubeBeforeTheNewOne) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    Cube* launched = scene.spawner->tempCube.get();
    scene.Launch();
    scene.Seconds(0.52);
    const std::filesystem::path file = scene.data / StorageManager::FILE_NAME;
    ASSERT_TRUE(std::filesystem::exists(file));
    const nlohmann::json snapshot = nlohmann::json::parse(engine::Files::ReadAllText(file).value_or(""));
    ASSERT_EQ(snapshot["Items"].size(), 1u);  // the new waiting cube is not in it
    EXPECT_EQ(snapshot["Items"][0]["value"], 2);
    EXPECT_GT(snapshot["Items"][0]["position"]["z"].get<float>(), scene.spawnPoint->position().z);
    EXPECT_NE(scene.spawner->tempCube.get(), launched);
}

TEST(CubeSpawnSpawning, EveryRequestSchedulesOneSpawnAndEachReplacesTheWaitingCube) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    // Each waiting cube is moved aside by hand so that the next one does not land on it.
    auto moveAside = [&](float x) { scene.spawner->tempCube->transform().SetPosition({x, 0.5f, -3.0f}); };
    Cube* first = scene.spawner->tempCube.get();
    moveAside(3.0f);
    scene.spawner->InvokeSpawnCube();
    scene.Seconds(0.1);
    scene.spawner->InvokeSpawnCube();
    scene.Seconds(0.44);  // 0.54 s after the first request, 0.44 s after the second
    Cube* second = scene.spawner->tempCube.get();
    EXPECT_NE(second, first);
    EXPECT_EQ(scene.spawner->cubesSpawns.size(), 2u);
    moveAside(-3.0f);
    scene.Seconds(0.1);
    EXPECT_NE(scene.spawner->tempCube.get(), second);
    EXPECT_EQ(scene.spawner->cubesSpawns.size(), 3u);
    scene.Seconds(1.0);
    EXPECT_EQ(scene.spawner->cubesSpawns.size(), 3u);  // two requests, two spawns
}

TEST(CubeSpawnSpawning, AfterGameOverTheDueSpawnSavesButPlacesNothing) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    Cube* waiting = scene.spawner->tempCube.get();
    // Ends the game while a cube is still waiting, so the spawn requested below comes due after
    // the end.
    scene.gameplay->SetGameOver(false);
    const std::size_t before = scene.spawner->cubesSpawns.size();
    scene.spawner->InvokeSpawnCube();
    // 30 frames are 0.6 s, so the request has certainly come due and the unchanged field is not
    // just a matter of waiting too little.
    scene.Frames(30);
    EXPECT_EQ(scene.spawner->tempCube.get(), waiting);
    EXPECT_EQ(scene.spawner->cubesSpawns.size(), before);
    EXPECT_TRUE(std::filesystem::exists(scene.data / StorageManager::FILE_NAME));
}

TEST(CubeSpawnSpawning, ExhaustedPoolDoesNotListTheReusedCubeTwice) {
    SpawnerScene scene({.withGameplay = false});
    scene.Load();
    scene.spawner->playfieldValues = {2};
    // Uses up the pool with a grid of five columns, 2 apart. Values run from 2 to 256 and repeat
    // after eight cubes, while neighbours in the grid differ by 1, 4, 5 or 6 places, so no two
    // equal values lie side by side to merge. For i = 7 the cube is a 256 at x 0, z 10.
    for (int i = 0; i < GameConstants::CUBES_LIMIT_SPAWN; ++i)
        scene.PlaceCube(1 << (1 + i % 8), -4.0f + 2.0f * static_cast<float>(i % 5), 8.0f + 2.0f * static_cast<float>(i / 5));
    scene.Frames(1);
    for (int i = 0; i < 3; ++i) {
        // Called directly, without the half-second delay. With the pool empty it has to take a
        // cube that is in use and may already be listed.
        scene.spawner->SpawnCube();
        scene.Frames(1);
    }
    // Proves that the pool really ran out; otherwise the check for repeats would show nothing.
    EXPECT_TRUE(engine::Log::Contains("All Cubes are on uses"));
    // A set keeps each pointer once, so a cube listed twice makes it smaller than the list.
    std::set<const Cube*> listed;
    for (const engine::Ref<Cube>& c : scene.spawner->cubesSpawns) listed.insert(c.get());
    EXPECT_EQ(listed.size(), scene.spawner->cubesSpawns.size());
}

TEST(CubeSpawnSpawning, NowAndThenTheWaitingCubeIsHeavyIronOrWoodNeverRock) {
    // The fixed seed keeps the random draws, and with them the counts below, the same from run to
    // run.
    SpawnerScene scene({.seed = 7, .withGameplay = false});
    scene.Load();
    // With 2 as the largest value the heavy threshold is 50, the basis of the 5 % expected at the
    // end.
    scene.spawner->playfieldValues = {2};
    std::map<Cube::HEAVY_TYPE, int> heavy;
    const int spawns = 1000;
    for (int i = 0; i < spawns; ++i) {
        scene.spawner->SpawnCube();
        Cube* cube = scene.spawner->tempCube.get();
        ASSERT_NE(cube, nullptr);
        if (cube->type == Cube::Type::HEAVY) {
            ++heavy[cube->heavyType];
            // Wood breaks after 5 hits and iron after 10.
            EXPECT_EQ(cube->countToBroken, cube->heavyType == Cube::HEAVY_TYPE::WOOD ? 5 : 10);
            // Heavy cubes are made fresh, never taken from the pool.
            EXPECT_NE(cube->gameObject().name.rfind(Pool_Manager::CUBE_NAME_PREFIX, 0), 0u);
        } else {
            EXPECT_EQ(cube->type, Cube::Type::PLAYER);
        }
        // Each cube is taken off the list and handed back before the next round. Otherwise a
        // thousand spawns would use up the pool and pile up at the spawn point.
        scene.spawner->cubesSpawns.clear();
        scene.pool->DesactiveCube(&cube->gameObject());
        scene.Frames(1);
    }
    EXPECT_EQ(heavy.count(Cube::HEAVY_TYPE::ROCK), 0u);
    EXPECT_GT(heavy[Cube::HEAVY_TYPE::IRON], 0);
    EXPECT_GT(heavy[Cube::HEAVY_TYPE::WOOD], 0);
    // 5 %: r in 0 … 1000 at or below 50.
    const int total = heavy[Cube::HEAVY_TYPE::IRON] + heavy[Cube::HEAVY_TYPE::WOOD];
    // 1000 × 0.05 gives 50 heavy cubes, and anything from 25 to 75 is accepted.
    EXPECT_NEAR(total, spawns * 0.05, spawns * 0.025);
}

// [SECTION] Power-ups

namespace {

// One row per power-up, so that a single test body covers the three. The spawner's methods and the
// scene's widgets are held as member pointers and are applied to the scene of the current pass, so
// a row stays usable after a scene is gone.
struct PowerUp {
    const char* name;
    void (CubeSpawnController::*spawn)();
    void (CubeSpawnController::*setColdDown)(bool);
    Cube::Type kind;
    // Preference key under which the remaining stock is saved.
    const char* stockKey;
    engine::Button* SpawnerScene::*button;
    engine::Text* SpawnerScene::*label;
    engine::Image* SpawnerScene::*overlay;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<PowerUp>& PowerUps() {
    static const std::vector<PowerUp> all = {
        {"bomb", &CubeSpawnController::SpawnBomb, &CubeSpawnController::SetBomb, Cube::Type::BOMB,
         GamePrefs::COUNTER_BOMB, &SpawnerScene::bombButton, &SpawnerScene::counterTextBomb,
         &SpawnerScene::coldDownBomb},
        {"heart", &CubeSpawnController::SpawnHeart, &CubeSpawnController::SetHeart, Cube::Type::HEART,
         GamePrefs::COUNTER_HEARTH, &SpawnerScene::heartButton, &SpawnerScene::counterTextHearth,
         &SpawnerScene::coldDownHeart},
        {"tornado", &CubeSpawnController::SpawnTornado, &CubeSpawnController::SetTornado, Cube::Type::TORNADO,
         GamePrefs::COUNTER_TORNADO, &SpawnerScene::tornadoButton, &SpawnerScene::counterTextTornado,
         &SpawnerScene::coldDownTornado},
    };
    return all;
}

}  // namespace

TEST(CubeSpawnPowerUps, PowerUpReplacesTheWaitingCubeAndSpendsOneFromTheStock) {
    for (const PowerUp& p : PowerUps()) {
        SCOPED_TRACE(p.name);
        // A stock of one lets the first request succeed and the second find nothing left.
        SpawnerScene scene({.bombs = 1, .hearts = 1, .tornadoes = 1});
        scene.Load();
        scene.Frames(1);
        EXPECT_EQ((scene.*p.label)->text, "1");  // the stock is written when the game starts
        Cube* waiting = scene.spawner->tempCube.get();

        (scene.spawner->*p.spawn)();
        EXPECT_FALSE(waiting->gameObject().activeSelf());  // back in the pool, its number lost
        EXPECT_FALSE(InField(*scene.spawner, waiting));
        Cube* power = scene.spawner->tempCube.get();
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->type, p.kind);
        EXPECT_EQ(power->GetRef(), scene.spawner);
        ExpectAt(*power, scene.spawnPoint->position());
        // Unlike a waiting numbered cube, a power-up is not entered in the field list.
        EXPECT_FALSE(InField(*scene.spawner, power));
        EXPECT_EQ((scene.*p.label)->text, "0");
        EXPECT_FALSE((scene.*p.button)->interactable);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(engine::Prefs::GetInt(p.stockKey, -1), 0);
        EXPECT_FALSE(scene.storePanel->activeSelf());

        // With the stock used up, asking again opens the store and places nothing.
        (scene.spawner->*p.spawn)();
        EXPECT_TRUE(scene.storePanel->activeSelf());
        // The refused request leaves the first power-up in place.
        EXPECT_EQ(scene.spawner->tempCube.get(), power);
        EXPECT_GE(LogCount("打开商店"), 1u);
    }
}

TEST(CubeSpawnPowerUps, GameOverRefusesPowerUpsButAnEmptyStockStillOpensTheStore) {
    // Bombs are in stock and hearts are not, so the two calls below take different ways although
    // the game is over for both.
    SpawnerScene scene({.bombs = 2});
    scene.Load();
    scene.Frames(1);
    Cube* waiting = scene.spawner->tempCube.get();
    scene.gameplay->SetGameOver(false);
    scene.spawner->SpawnBomb();
    EXPECT_EQ(scene.spawner->tempCube.get(), waiting);
    // A refused power-up costs nothing.
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::COUNTER_BOMB), 2);
    EXPECT_FALSE(scene.storePanel->activeSelf());

    // The stock is looked at before the end of the game: without hearts the store opens, while the
    // stocked bomb above was refused in silence.
    scene.spawner->SpawnHeart();  // no hearts
    EXPECT_TRUE(scene.storePanel->activeSelf());
}

TEST(CubeSpawnPowerUps, PowerUpJustAfterALaunchTakesThePlaceOfTheCubeDue) {
    SpawnerScene scene({.bombs = 1});
    scene.Load();
    scene.Frames(1);
    Cube* launched = scene.spawner->tempCube.get();
    scene.Launch();
    // 10 frames are 0.2 s, so the next cube is still due and tempCube still points at the launched
    // one. The bomb must not mistake that cube for a waiting one and send it back to the pool.
    scene.Frames(10);  // on its way down the lane
    scene.spawner->SpawnBomb();
    // The launched cube flies on and stays on the field.
    EXPECT_TRUE(launched->gameObject().activeSelf());
    EXPECT_TRUE(InField(*scene.spawner, launched));
    Cube* bomb = scene.spawner->tempCube.get();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->type, Cube::Type::BOMB);

    // No second cube lands on the bomb when the half second is over.
    scene.Frames(30);
    // 40 frames or 0.8 s after the launch the half second is long over, so an uncancelled spawn
    // would have replaced the bomb here.
    EXPECT_EQ(scene.spawner->tempCube.get(), bomb);
    int atSpawn = 0;
    // Also looks at the place itself, since a surplus cube could lie there without being in
    // tempCube.
    for (Cube* c : scene.ActiveCubes())
        if (engine::Distance(c->transform().position(), scene.spawnPoint->position()) < 0.5f) ++atSpawn;
    EXPECT_EQ(atSpawn, 1);
}

TEST(CubeSpawnPowerUps, CooldownHoldsTheButtonForItsWholeLength) {
    for (const PowerUp& p : PowerUps()) {
        SCOPED_TRACE(p.name);
        SpawnerScene scene({.bombs = 1, .hearts = 1, .tornadoes = 1});
        scene.Load();
        scene.Frames(1);
        engine::Image* overlay = scene.*p.overlay;
        engine::Button* button = scene.*p.button;
        EXPECT_FALSE(overlay->gameObject().activeSelf());  // hidden when the spawner is created

        (scene.spawner->*p.setColdDown)(true);
        EXPECT_TRUE(overlay->gameObject().activeSelf());
        // The overlay starts full and empties as the cooldown runs.
        EXPECT_EQ(overlay->fillAmount, 1.0f);
        EXPECT_FALSE(button->interactable);

        // Half the fill is gone after 30 s, which puts the whole cooldown at 60 s.
        scene.Seconds(30.0);
        EXPECT_NEAR(overlay->fillAmount, 0.5f, 0.01f);
        // The power-up cube's contact gives the button back; the cooldown takes it again.
        button->interactable = true;
        // One frame is enough, because the running cooldown switches the button off again as it
        // updates.
        scene.Frames(1);
        EXPECT_FALSE(button->interactable);

        // With the single frame above this makes 59.92 s, still inside the minute; the next 0.2 s
        // reach 60.12 s and end it.
        scene.Seconds(29.9);
        EXPECT_FALSE(button->interactable);
        scene.Seconds(0.2);
        EXPECT_TRUE(button->interactable);
        EXPECT_FALSE(overlay->gameObject().activeSelf());
    }
}

TEST(CubeSpawnPowerUps, EmptyStockStartsNoCooldown) {
    for (const PowerUp& p : PowerUps()) {
        SCOPED_TRACE(p.name);
        SpawnerScene scene;
        scene.Load();
        scene.Frames(1);
        (scene.spawner->*p.setColdDown)(true);
        EXPECT_FALSE((scene.*p.overlay)->gameObject().activeSelf());
        // The button has to stay usable, because a request without stock is what opens the store.
        EXPECT_TRUE((scene.*p.button)->interactable);
    }
}

// [SECTION] Arcade waves and heavy drops

TEST(CubeSpawnWaves, WaveControlsShowInArcadeModeOnly) {
    for (auto mode : {GameConstants::GAME_MODE::NORMAL, GameConstants::GAME_MODE::ARCADE,
                      GameConstants::GAME_MODE::TOURNAMENT}) {
        SpawnerScene scene({.mode = mode});
        scene.Load();
        const bool arcade = mode == GameConstants::GAME_MODE::ARCADE;
        // Read straight after loading, without a frame, so the controls must be in their final
        // state by then.
        EXPECT_EQ(scene.waveButton->gameObject().activeSelf(), arcade);
        EXPECT_EQ(scene.nextWaveUI->activeSelf(), arcade);
        // The wave length is the same in the three modes, even where no wave controls are shown.
        EXPECT_EQ(scene.spawner->timeToColdDownWave, 40.0f);
    }
}

TEST(CubeSpawnWaves, ArcadeWaveDropsCubesEveryFortySecondsPlusTheDrop) {
    SpawnerScene scene({.mode = GameConstants::GAME_MODE::ARCADE, .seed = 3});
    scene.Load();
    scene.Frames(1);
    std::vector<float> dropX;
    // Only x is kept, because a dropped cube has started to fall by the time it is compared.
    for (engine::Transform* t : scene.dropPoints->transform().children()) dropX.push_back(t->position().x);
    // The waiting cube is already listed, so drops are counted from here and not from zero.
    const std::size_t fieldBefore = scene.spawner->cubesSpawns.size();

    // Together with the first frame 39.92 s, just short of the wave; the 0.2 s further down carry
    // the clock to 40.12 s.
    scene.Seconds(39.9);
    EXPECT_EQ(scene.score->wave, 0);
    EXPECT_TRUE(scene.coldDownWave->gameObject().activeSelf());
    // The overlay has nearly run empty while the countdown is still active.
    EXPECT_NEAR(scene.coldDownWave->fillAmount, 0.0f, 0.01f);
    EXPECT_FALSE(scene.nextWaveUI->activeSelf());
    scene.Seconds(0.2);
    EXPECT_EQ(scene.score->wave, 1);
    EXPECT_TRUE(scene.nextWaveUI->activeSelf());
    EXPECT_FALSE(scene.coldDownWave->gameObject().activeSelf());
    // The countdown rests while cubes are dropping and is switched on again afterwards, which the
    // loop below uses to find the end of the drop.
    EXPECT_FALSE(scene.spawner->activeColdDownWave);

    // The first cube drops at once at a drop point; the others follow one per second.
    const std::size_t firstDrop = scene.spawner->cubesSpawns.size() - fieldBefore;
    EXPECT_EQ(firstDrop, 1u);
    // New cubes are added at the end of the list, so the last entry is the one just dropped.
    Cube* dropped = scene.spawner->cubesSpawns.back().get();
    EXPECT_TRUE(std::any_of(dropX.begin(), dropX.end(),
                            [&](float x) { return std::abs(x - dropped->transform().position().x) < 0.01f; }));
    EXPECT_FALSE(dropped->aimLine->activeSelf());

    double dropLength = 0.0;
    // The limit of 10 s ends the loop even if the countdown never comes back; the length check
    // below would then fail.
    while (!scene.spawner->activeColdDownWave && dropLength < 10.0) {
        scene.Frames(1);
        dropLength += FRAME;
    }
    const std::size_t count = scene.spawner->cubesSpawns.size() - fieldBefore;
    EXPECT_GE(count, 1u);
    EXPECT_LE(count, 4u);  // 2 … 4 numbered cubes this early, or 1 … 4 heavy ones
    // Each cube takes a second, the last one included, and about 0.1 s had passed before the
    // measuring began. Three cubes therefore give about 2.9 s.
    EXPECT_NEAR(dropLength, static_cast<double>(count) - 0.1, 0.08);  // one second per cube, the first at once
    for (std::size_t i = fieldBefore; i < scene.spawner->cubesSpawns.size(); ++i) {
        Cube* c = scene.spawner->cubesSpawns[i].get();
        ASSERT_NE(c, nullptr);
        // Dropped cubes are never of type PLAYER, which is kept for the one waiting to be
        // launched.
        EXPECT_TRUE(c->type == Cube::Type::HEAVY || c->type == Cube::Type::NORMAL);
    }

    // The next wave comes 40 seconds after the drop ended.
    scene.Seconds(39.8);
    EXPECT_EQ(scene.score->wave, 1);
    scene.Seconds(0.4);
    EXPECT_EQ(scene.score->wave, 2);
}

TEST(CubeSpawnWaves, KeySDropsOneToFourIronCubesOnePerSecondInAnyMode) {
    SpawnerScene scene({.seed = 11});
    scene.Load();
    scene.Frames(1);
    // Counts iron cubes beyond the field's line, so that one standing in front of it is not taken
    // for a drop.
    auto ironCubes = [&] {
        int n = 0;
        for (const engine::Ref<Cube>& c : scene.spawner->cubesSpawns)
            if (c && c->type == Cube::Type::HEAVY && c->heavyType == Cube::HEAVY_TYPE::IRON &&
                c->transform().position().z > scene.sceneData.field.lineZ)
                ++n;
        return n;
    };
    // A queued key takes effect in the next frame, and the first cube has to be there right after
    // it.
    engine::Input::QueueKey(engine::KeyCode::S);
    scene.Frames(1);
    EXPECT_EQ(ironCubes(), 1);
    // Moves the samples to the middle between two drops, so that a frame more or less does not
    // change a count.
    scene.Seconds(0.5);
    std::vector<int> perSecond;
    for (int s = 0; s < 5; ++s) {
        scene.Seconds(1.0);
        perSecond.push_back(ironCubes());
    }
    const int total = perSecond.back();
    EXPECT_GE(total, 1);
    EXPECT_LE(total, 4);
    // Drops come 0, 1, 2 and 3 s after the key and samples are taken at 1.5, 2.5 s and so on, so
    // sample s sees s + 2 cubes until the total is reached. With three cubes the counts are 2, 3,
    // 3, 3, 3.
    for (int s = 0; s < 5; ++s) EXPECT_EQ(perSecond[static_cast<std::size_t>(s)], std::min(total, s + 2));
    for (const engine::Ref<Cube>& c : scene.spawner->cubesSpawns)
        if (c && c->type == Cube::Type::HEAVY) {
            EXPECT_EQ(c->countToBroken, 10);
            EXPECT_FALSE(c->aimLine->activeSelf());
        }
}

// [SECTION] Chain counter

TEST(CubeSpawnChain, OneLaunchPaysAtMostOneCoinDropForThreeMergesWithinFiveSeconds) {
    struct Case {
        const char* name;
        // Times are measured from the latest launch, so they start again after a negative entry.
        std::vector<double> mergesAt;  // seconds after the launch; a negative entry is a new launch
        std::size_t coinDrops;
    };
    // The five seconds run from the first merge. Merges at 1.0, 2.0 and 5.9 pay, since the third
    // comes 4.9 s after the first although more than 5 s after the launch. At 6.2 it is 5.2 s
    // after the first and pays nothing, even though the second merge was only 4.2 s before.
    const std::vector<Case> cases = {
        {"two merges", {0.1, 0.5}, 0},
        {"three merges", {0.1, 0.5, 1.0}, 1},
        {"four merges", {0.1, 0.5, 1.0, 1.5}, 1},
        {"third merge too late", {1.0, 2.0, 6.2}, 0},
        {"third merge just in time", {1.0, 2.0, 5.9}, 1},
        {"two launches", {0.1, 0.2, 0.3, -1.0, 0.1, 0.2, 0.3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnerScene scene;
        scene.Load();
        scene.Frames(1);
        const std::size_t before = LogCount("Coin gain");
        double now = 0.0;
        for (double at : c.mergesAt) {
            if (at < 0.0) {
                // Longer than the five-second window, so the first chain is closed and paid before
                // the counter is reset.
                scene.Seconds(6.0);
                scene.spawner->chainMergeCubes = 0;  // what a launch does
                now = 0.0;
                continue;
            }
            // Steps by the difference, as the entries are points in time and not pauses.
            scene.Seconds(at - now);
            now = at;
            // Gives the coin drop its place, which a real merge would have left here, before the
            // merge is reported.
            scene.spawner->posChainMergeCubeTemp = {1.0f, 0.5f, 12.0f};
            scene.spawner->ChainMerge();
        }
        // Lets the window run out, so that a late or second drop would still be counted.
        scene.Seconds(6.0);
        EXPECT_EQ(LogCount("Coin gain") - before, c.coinDrops);
    }
}

TEST(CubeSpawnChain, ThreeMergesFromOneLaunchOnTheFieldDropCoinsOnce) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    // A 2 in the lane; where each merged cube comes down after its jump and forward push, the
    // next value waits.
    scene.PlaceCube(2, 0.0f, -6.0f);
    scene.PlaceCube(4, 0.0f, -3.0f);
    scene.PlaceCube(8, 0.0f, -0.6f);
    // Gives the placed cubes time to settle before the shot.
    scene.Frames(10);
    const std::size_t before = LogCount("Coin gain");
    // The total is shared between scenes, so only its growth says something about this one.
    const int coinsBefore = KestroTool::TotalCoins;
    scene.Launch();
    scene.Seconds(8.0);
    // The launched 2 meets a 2, the resulting 4 meets a 4 and the 8 meets an 8, and each merge
    // scores its new value: 28 in total. It also proves that three merges took place, which the
    // coin check depends on.
    EXPECT_EQ(scene.score->score, 4 + 8 + 16);
    EXPECT_EQ(LogCount("Coin gain") - before, 1u);
    // Only the rise is checked, not the size of the drop.
    EXPECT_GT(KestroTool::TotalCoins, coinsBefore);
}

// [SECTION] Effects

TEST(CubeSpawnEffects, EachEffectLivesForItsFixedTime) {
    struct Case {
        const char* name;
        std::function<void(CubeSpawnController&, engine::Transform&)> make;
        double lifetime;
        engine::Vector3 offset;
    };
    const std::vector<Case> cases = {
        {"ExplotionParticle", [](CubeSpawnController& s, engine::Transform& t) { s.ExplotionParticle(t); }, 2.0, {}},
        {"ExplotionSmoke", [](CubeSpawnController& s, engine::Transform& t) { s.ExplotionSmokeParticle(t); }, 2.0, {}},
        // At the heart's own place: it shows where the heart met its cube.
        {"ExplotionHeart", [](CubeSpawnController& s, engine::Transform& t) { s.ExplotionHeartParticle(t); }, 3.0, {}},
        {"ExplotionStars", [](CubeSpawnController& s, engine::Transform& t) { s.ExplotionStarParticle(t); }, 2.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnerScene scene;
        scene.Load();
        scene.Frames(1);
        engine::GameObject& at = engine::GameObject::Create("At");
        at.transform().SetPosition({1.0f, 2.0f, 10.0f});
        c.make(*scene.spawner, at.transform());
        engine::GameObject* effect = engine::GameObject::Find(std::string(c.name) + "(Clone)");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform().position(), engine::Vector3(1.0f, 2.0f, 10.0f) + c.offset);
        scene.Seconds(c.lifetime - 0.1);
        EXPECT_EQ(CountNamed(c.name), 1);
        scene.Seconds(0.2);
        EXPECT_EQ(CountNamed(c.name), 0);
    }
}

TEST(CubeSpawnEffects, HeavyBreakSmokePlaysTheMaterialsSoundWhateverTheSoundSwitch) {
    SpawnerScene scene;
    scene.Load();
    engine::Prefs::SetInt(GamePrefs::AUDIO_SOUND, 0);
    SoundManager& sound = *scene.world.sound;
    scene.Frames(1);
    const std::vector<std::pair<Cube::HEAVY_TYPE, engine::AudioClipPtr>> cases = {
        {Cube::HEAVY_TYPE::WOOD, sound.explotionWoodAudio},
        {Cube::HEAVY_TYPE::ROCK, sound.explotionWoodAudio},
        {Cube::HEAVY_TYPE::IRON, sound.explotionMetalAudio},
        {Cube::HEAVY_TYPE::NONE, nullptr},  // the template's own clip
    };
    for (const auto& [type, clip] : cases) {
        scene.spawner->ExplotionSmokeWhiteParticle(*scene.spawnPoint, type);
        engine::GameObject* effect = engine::GameObject::Find("ExplotionSmokeWhite(Clone)");
        ASSERT_NE(effect, nullptr);
        auto* audio = effect->GetComponent<engine::AudioSource>();
        EXPECT_EQ(audio->clip, clip) << Cube::HeavyTypeText(type);
        if (clip) {
            EXPECT_TRUE(audio->isPlaying()) << Cube::HeavyTypeText(type);
        }
        effect->name = "Done";
    }
}

TEST(CubeSpawnEffects, TornadoThrowsUpFieldCubesStrictlyCloserThanSix) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    // The pivot ends up near z -6.6, level with the edge cube in x. This cube is then about 2.8
    // away (2 sideways, 2 ahead) and the far one about 6.4 (4 and 5), so the two lie clearly on
    // either side of the limit of 6.
    Cube& near = scene.PlaceCube(8, -2.0f, -4.6f);
    Cube& edge = scene.PlaceCube(16, 0.0f, -0.6f);  // exactly 6 from the pivot
    Cube& far = scene.PlaceCube(32, -4.0f, -1.6f);
    Cube& touched = scene.PlaceCube(64, 2.0f, -4.6f);
    // The tornado's contact takes the touched cube off the field list before the effect.
    std::erase_if(scene.spawner->cubesSpawns, [&](const engine::Ref<Cube>& c) { return c.get() == &touched; });
    // The cubes settle first, because the pivot is worked out from where the edge cube comes to
    // rest.
    scene.Frames(20);

    engine::GameObject& pivot = engine::GameObject::Create("Pivot");
    // Derived from the edge cube's real position, height included, so that settling cannot shift
    // the distance away from 6.
    pivot.transform().SetPosition(edge.transform().position() - engine::Vector3(0.0f, 0.0f, 6.0f));
    // The touched cube is handed over separately, since a search of the field list would no longer
    // find it.
    scene.spawner->ExplotionTornado(pivot.transform(), touched.gameObject());
    // One cube is reached through the field list and the other through the argument; both must be
    // thrown the same way.
    for (Cube* c : {&near, &touched}) {
        EXPECT_TRUE(c->isFly) << c->GetValue();
        EXPECT_EQ(Velocity(*c), engine::Vector3(0.0f, 10.0f, 0.0f)) << c->GetValue();
        // The thrown cube remembers the point it is to circle.
        EXPECT_EQ(c->pivotAroundTornado, pivot.transform().position());
    }
    EXPECT_FALSE(edge.isFly);
    EXPECT_FALSE(far.isFly);
    EXPECT_NE(engine::GameObject::Find("ExplotionTornado(Clone)"), nullptr);
}
