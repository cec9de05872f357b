// The gameplay driver on a small scene with real physics: the start of a game, game over lost at
// the line's second crossing and won at 2^30, the best-score heading, restart versus home-and-back,
// and the replacement of the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/GameScenes.h"
#include "game/play/SpawnerScene.h"

using vextor_test::SpawnerScene;
using vextor_test::SpawnerSceneOptions;

namespace {

// The numbered cubes on the field (the waiting cube excluded) by value, as a sorted list.
std::vector<int> FieldValues(const SpawnerScene& scene) {
    std::vector<int> values;
    for (Cube* c : scene.ActiveCubes())
        if (c != scene.spawner->tempCube.get()) values.push_back(c->GetValue());
    std::sort(values.begin(), values.end());
    return values;
}

bool CubeNearX(const SpawnerScene& scene, int value, float x) {
    for (Cube* c : scene.ActiveCubes())
        if (c->GetValue() == value && std::abs(c->transform().position().x - x) < 0.3f) return true;
    return false;
}

}  // namespace

// [SECTION] Start and game over

TEST(GameplayStart, SceneStartHidesTheGameOverScreenAndStartsSpawnerAndClock) {
    SpawnerScene scene({.bombs = 3, .hearts = 2, .tornadoes = 1});
    scene.Load();
    scene.Frames(1);
    EXPECT_EQ(GameplayManager::instance, scene.gameplay);
    EXPECT_FALSE(scene.gameoverScreen->activeSelf());
    EXPECT_FALSE(scene.successObject->activeSelf());
    EXPECT_FALSE(scene.failedObject->activeSelf());
    EXPECT_FALSE(scene.gameplay->IsGameOver());
    ASSERT_NE(scene.spawner->tempCube.get(), nullptr);
    EXPECT_TRUE(scene.clock->IsTimerOngoing());
    EXPECT_EQ(scene.gameplay->counterBomb, 3);
    EXPECT_EQ(scene.gameplay->counterHearth, 2);
    EXPECT_EQ(scene.gameplay->counterTornado, 1);
    EXPECT_EQ(scene.counterTextHearth->text, "2");
}

TEST(GameplayGameOver, SecondCrossingOfTheLineEndsTheGameAsLost) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    Cube* cube = scene.spawner->tempCube.get();
    scene.Launch();
    scene.Seconds(0.2);
    EXPECT_EQ(cube->crossCount, 1);  // leaving the spawn point carries it through the line once
    EXPECT_FALSE(scene.gameplay->IsGameOver());
    EXPECT_FALSE(scene.gameoverScreen->activeSelf());

    // Back behind the line, away from the spawn point, and through it again.
    cube->transform().SetPosition({-4.0f, 0.5f, -11.0f});
    cube->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    scene.Seconds(0.5);
    EXPECT_EQ(cube->crossCount, 2);
    EXPECT_TRUE(scene.gameplay->IsGameOver());
    EXPECT_TRUE(scene.gameoverScreen->activeSelf());
    EXPECT_TRUE(scene.failedObject->activeSelf());
    EXPECT_FALSE(scene.successObject->activeSelf());
    EXPECT_FALSE(scene.clock->IsTimerOngoing());
    EXPECT_EQ(scene.newhighscore->text, "最高分");
    EXPECT_EQ(scene.highscore->text, "0");
}

TEST(GameplayGameOver, MakingTheLargestValueWinsTheGameAtOnce) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    scene.PlaceCube(536870912, 0.0f, -3.0f);
    scene.spawner->tempCube->SetValue(536870912);
    scene.Frames(5);
    scene.Launch();
    scene.Seconds(1.0);
    EXPECT_TRUE(scene.gameplay->IsGameOver());
    EXPECT_TRUE(scene.successObject->activeSelf());
    EXPECT_FALSE(scene.failedObject->activeSelf());
    EXPECT_TRUE(scene.gameoverScreen->activeSelf());
    EXPECT_EQ(scene.spawner->playfieldValues.back(), 1073741824);
    EXPECT_EQ(scene.score->score, 1073741824);
}

TEST(GameplayGameOver, BestScoreHeadingComparesWithTheBestOfTheModePlayed) {
    struct Case {
        GameConstants::GAME_MODE mode;
        const char* key;
        int storedBest;
        int score;
        const char* heading;
        int bestAfter;
    };
    const std::vector<Case> cases = {
        {GameConstants::GAME_MODE::NORMAL, GamePrefs::HIGHSCORE, 100, 40, "最高分", 100},
        {GameConstants::GAME_MODE::NORMAL, GamePrefs::HIGHSCORE, 64, 64, "最高分", 64},
        {GameConstants::GAME_MODE::ARCADE, GamePrefs::HIGHSCORE_ARCADE, 100, 250, "新最高分", 250},
        {GameConstants::GAME_MODE::TOURNAMENT, GamePrefs::HIGHSCORE_TOURNAMENT, 0, 8, "新最高分", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + std::to_string(c.storedBest) + " vs " + std::to_string(c.score));
        SpawnerScene scene({.mode = c.mode});
        scene.Load();
        scene.Frames(1);
        for (const char* key : {GamePrefs::HIGHSCORE, GamePrefs::HIGHSCORE_ARCADE, GamePrefs::HIGHSCORE_TOURNAMENT})
            engine::Prefs::SetInt(key, key == c.key ? c.storedBest : 7);
        scene.score->AddScore(c.score);  // the game's merges, at once
        scene.gameplay->SetGameOver(false);
        EXPECT_EQ(scene.newhighscore->text, c.heading);
        EXPECT_EQ(scene.highscore->text, std::to_string(c.bestAfter));
        for (const char* key : {GamePrefs::HIGHSCORE, GamePrefs::HIGHSCORE_ARCADE, GamePrefs::HIGHSCORE_TOURNAMENT})
            EXPECT_EQ(engine::Prefs::GetInt(key), key == c.key ? c.bestAfter : 7) << key;
    }
}

// [SECTION] Ways on: restart, home, a new field

TEST(GameplayWaysOn, RestartLaysAFreshPatternWhileHomeAndBackRestoresTheField) {
    SpawnerScene scene({.withPatterns = true});
    scene.Load();
    scene.Seconds(2.0);
    // A fresh installation starts with the opening pattern.
    EXPECT_EQ(FieldValues(scene), (std::vector<int>{8, 16, 32}));

    // A launch down the left edge of the lane leaves a 2 there; the next spawn saves the field.
    scene.Launch(-2000.0f);
    scene.Seconds(2.0);
    ASSERT_TRUE(CubeNearX(scene, 2, -4.0f));

    scene.gameplay->OnClickHome();
    scene.Seconds(1.5);
    EXPECT_EQ(scene.rt.activeScene(), GameScenes::MAIN_SCENE_START);
    scene.rt.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
    scene.Seconds(1.0);
    EXPECT_EQ(FieldValues(scene), (std::vector<int>{2, 8, 16, 32}));
    EXPECT_TRUE(CubeNearX(scene, 2, -4.0f));

    ASSERT_TRUE(scene.restartButton->Click());
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::FIRST_TIME), 1);
    scene.Seconds(1.5);
    EXPECT_EQ(scene.rt.activeScene(), GameScenes::GAMEPLAY_SCENE_MAIN);
    scene.Seconds(2.0);
    EXPECT_EQ(FieldValues(scene), (std::vector<int>{8, 16, 32}));
    EXPECT_FALSE(CubeNearX(scene, 2, -4.0f));
}

TEST(GameplayWaysOn, NewFieldResetsTheScoreButKeepsTheValuesReached) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    Cube& eight = scene.PlaceCube(8, -2.0f, -3.0f);
    Cube& sixteen = scene.PlaceCube(16, 2.0f, -3.0f);
    scene.spawner->playfieldValues = {2, 4, 8, 16, 32, 64};
    scene.score->score = 300;
    scene.gameplay->SetGameOver(false);
    engine::GameObject* oldField = scene.field;
    engine::Ref<engine::GameObject> oldFieldRef(oldField);
    engine::Ref<Cube> eightRef(eight), sixteenRef(sixteen);
    engine::Transform* oldSpawnPoint = scene.spawnPoint;

    scene.gameplay->OnClickSpawnField();
    EXPECT_FALSE(scene.gameplay->IsGameOver());
    EXPECT_FALSE(scene.gameoverScreen->activeSelf());
    EXPECT_EQ(scene.score->score, 0);
    EXPECT_TRUE(eight.transform().IsChildOf(oldField->transform()));  // the field's cubes slide with it

    const double slide = scene.sceneData.field.slideSeconds;
    scene.Seconds(0.3 * slide);
    EXPECT_LT(oldField->transform().position().z, -5.0f);
    scene.Seconds(slide);

    EXPECT_FALSE(oldFieldRef);
    // Back in the pool, which outlives the old field.
    ASSERT_TRUE(eightRef && sixteenRef);
    EXPECT_FALSE(eightRef->gameObject().activeSelf());
    EXPECT_FALSE(sixteenRef->gameObject().activeSelf());
    engine::GameObject* newField = scene.gameplay->actualField.get();
    ASSERT_NE(newField, nullptr);
    EXPECT_NE(newField, oldField);
    EXPECT_NEAR(newField->transform().position().z, 0.0f, 0.5f);

    engine::Transform* newSpawnPoint = newField->transform().Find("CUBE_SPAWN_POINT");
    EXPECT_EQ(scene.spawner->cubeSpawnPoint, newSpawnPoint);
    EXPECT_NE(newSpawnPoint, oldSpawnPoint);  // compared as addresses only: the old one is gone
    EXPECT_EQ(scene.gameplay->lineGameOver.get(), &newField->transform().Find("GAMEOVER_LINE")->gameObject());
    EXPECT_EQ(newField->GetComponentInChildren<GameoverLine>(true)->GameplayManagerRef.get(), scene.gameplay);

    Cube* waiting = scene.spawner->tempCube.get();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->gameObject().activeSelf());
    EXPECT_EQ(waiting->type, Cube::Type::PLAYER);
    // Largest reached is still 64: the new cubes go up to 16.
    EXPECT_EQ(scene.spawner->playfieldValues, (std::vector<int>{2, 4, 8, 16, 32, 64}));
    std::map<int, int> drawn;
    for (int i = 0; i < 400; ++i) ++drawn[scene.spawner->GetRandomValueBasedOnPlayField()];
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn.rbegin()->first, 16);
}

TEST(GameplayWaysOn, FieldWithoutSpawnPointIsLoggedAndPlacesNoCube) {
    SpawnerScene scene;
    scene.Load();
    scene.Frames(1);
    scene.gameplay->fieldPrefab = engine::Prefab("BareField", [](engine::GameObject& root) {
        root.AddComponent<engine::BoxCollider>().size = {12.0f, 1.0f, 52.0f};
    });
    scene.gameplay->OnClickSpawnField();
    scene.Seconds(1.0);
    EXPECT_TRUE(engine::Log::Contains("CUBE_SPAWN_POINT"));
    EXPECT_EQ(scene.spawner->cubeSpawnPoint, nullptr);
    scene.spawner->InvokeSpawnCube();
    scene.Seconds(1.0);  // the due spawn finds no spawn point and places nothing
    // The old waiting cube went back to the pool with the old field; no new one is placed.
    EXPECT_TRUE(!scene.spawner->tempCube || !scene.spawner->tempCube->gameObject().activeSelf());
}
