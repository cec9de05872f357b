/*
 * Checks how the field is saved to and restored from a JSON file in a temporary data folder. Save
 * tests compare the written text with the JSON helper's own output, while load tests put a file in
 * place, call LoadCubes and look at the spawner's cube list and at whether the one arrangement
 * became active. A list of records is restored, and an empty list does nothing. A zero-length file
 * starts the arcade drop or a pattern depending on the mode, and a missing or unsound file lays a
 * pattern. The list and the arrangement's active flag carry over between loads, so tests that load
 * repeatedly reset what they check.
 */
#include "game/play/StorageManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/store/Files.h"
#include "engine/store/Paths.h"
#include "engine/store/TempFolder.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/PatternManager.h"
#include "game/play/Patterns.h"
#include "game/play/JsonHelper.h"
#include "game/play/PlayFixture.h"

namespace {

using engine::Files;
using engine::GameObject;
using Mode = GameConstants::GAME_MODE;

// The play field with the scene's spawner, its pattern manager with one empty arrangement, and
// its storage manager writing into a private data folder.
class Snapshot : public vextor_test::PlayFixture {
protected:
    // The data folder is switched before the first frame, so whatever a Start reads or writes
    // there already lands in the temporary one.
    void SetUp() override {
        PlayFixture::SetUp();
        engine::Paths::SetDataFolder(data.path());
        spawner = world.spawner;
        patterns = world.patternManager;
        storage = world.storage;
        Frames(1);  // every Start
        // Added after the pattern manager's own start, so only the snapshot's fallback chooses it.
        arrangement = &GameObject::Create("Pattern").AddComponent<Patterns>();
        // PatternLaid reads this flag, so it has to begin as false; otherwise a test expecting a
        // pattern would pass without one being laid.
        arrangement->gameObject().SetActive(false);
        patterns->patterns.push_back(arrangement);
        file = data / "CubeStorage.json";
    }
    // The folder setting is global and would otherwise outlast `data`, which is destroyed with the
    // fixture after this runs.
    void TearDown() override {
        engine::Paths::SetDataFolder({});
        PlayFixture::TearDown();
    }

    // A failed assertion here returns only from this helper, so the calling test is marked failed
    // but still carries on.
    void Write(const std::string& text) { ASSERT_TRUE(Files::WriteAllTextAtomic(file, text)); }
    // The pattern manager activates the arrangement it lays.
    bool PatternLaid() const { return arrangement->gameObject().activeSelf(); }
    void ForgetPattern() { arrangement->gameObject().SetActive(false); }

    vextor_test::TempFolder data;
    std::filesystem::path file;
    CubeSpawnController* spawner = nullptr;
    PatternManager* patterns = nullptr;
    Patterns* arrangement = nullptr;
    StorageManager* storage = nullptr;
};

TEST_F(Snapshot, TheManagerWritesIntoTheUsersDataFolder) {
    EXPECT_EQ(StorageManager::instance, storage);
    EXPECT_EQ(storage->FilePath(), file);
}

TEST_F(Snapshot, SavesTheFieldsCubesInListOrderInTheFilesShape) {
    Cube& a = FieldCube(64, {-1.25f, 0.5f, 7.0f});
    Cube& b = FieldCube(2, {1.5f, 0.5f, 9.75f});
    b.transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    Cube& merged = FieldCube(8, {3.0f, 0.5f, 3.0f});
    merged.gameObject().SetActive(false);  // handed back to the pool, still named by the list
    // Created as a, b, merged but listed as b, merged, a: with the inactive cube skipped, the
    // records must read 2, then 64.
    std::vector<engine::Ref<Cube>> list = {engine::Ref<Cube>(b), engine::Ref<Cube>(merged), engine::Ref<Cube>(a)};

    storage->SaveCubes(list);
    const auto records = StorageManager::Records(list);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].value, 2);
    EXPECT_EQ(records[1], CubeStorage(a.transform().position(), a.transform().rotation(), 64));
    EXPECT_EQ(*Files::ReadAllText(file), JsonHelper::ToJson(records));

    // Saving no cubes still writes an object with an empty list, which loads differently from the
    // zero-length file ClearJSON leaves.
    storage->SaveCubes({});
    EXPECT_EQ(*Files::ReadAllText(file), R"({"Items":[]})");
}

TEST_F(Snapshot, RestoresNumberedCubesAtTheirPosesInFileOrder) {
    const engine::Quaternion turned = engine::Euler(0.0f, 30.0f, 0.0f);
    Write(JsonHelper::ToJson({CubeStorage({-2.0f, 0.5f, 4.0f}, turned, 2),
                              CubeStorage({0.0f, 0.5f, 8.0f}, engine::IdentityRotation(), 8),
                              CubeStorage({2.0f, 0.5f, 12.0f}, engine::IdentityRotation(), 32)}));
    // No frame runs between the load and the checks, so physics cannot have moved the cubes; the
    // tolerances only absorb rounding.
    storage->LoadCubes();

    ASSERT_EQ(spawner->cubesSpawns.size(), 3u);
    const int values[] = {2, 8, 32};
    for (int i = 0; i < 3; ++i) {
        Cube* cube = spawner->cubesSpawns[static_cast<std::size_t>(i)].get();
        ASSERT_NE(cube, nullptr);
        EXPECT_EQ(cube->GetValue(), values[i]);
        EXPECT_EQ(cube->type, Cube::Type::NORMAL);
        EXPECT_EQ(cube->GetRef(), spawner);
        EXPECT_FALSE(cube->aimLine && cube->aimLine->activeSelf()) << "no aim line on the field";
        EXPECT_TRUE(cube->gameObject().activeInHierarchy());
    }
    Cube& first = *spawner->cubesSpawns[0];
    EXPECT_LT(glm::length(first.transform().position() - engine::Vector3{-2.0f, 0.5f, 4.0f}), 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows a difference of about half a degree.
    EXPECT_GT(std::abs(glm::dot(first.transform().rotation(), turned)), 0.99999f);
    EXPECT_FALSE(PatternLaid());
}

TEST_F(Snapshot, AHeavyRecordComesBackAsWoodOrIronNeverRock) {
    std::set<Cube::HEAVY_TYPE> kinds;
    // A heavy record holds value 0 and no kind, so the kind is drawn at load; fixed seeds make the
    // sixteen draws repeatable.
    for (int seed = 0; seed < 16; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        spawner->cubesSpawns.clear();
        Write(JsonHelper::ToJson({CubeStorage({0.0f, 0.5f, 6.0f}, engine::IdentityRotation(), 0)}));
        storage->LoadCubes();
        ASSERT_EQ(spawner->cubesSpawns.size(), 1u);
        Cube& heavy = *spawner->cubesSpawns[0];
        EXPECT_EQ(heavy.type, Cube::Type::HEAVY);
        EXPECT_EQ(heavy.GetRef(), spawner);
        kinds.insert(heavy.heavyType);
        engine::Destroy(&heavy.gameObject());
        Frames(1);
    }
    // Equality demands that both kinds turn up as well as that no other does.
    EXPECT_EQ(kinds, (std::set<Cube::HEAVY_TYPE>{Cube::HEAVY_TYPE::WOOD, Cube::HEAVY_TYPE::IRON}));
}

TEST_F(Snapshot, AnEmptyListRestoresNothingAndStartsNothing) {
    // Arcade is the mode in which a zero-length file fills the field, so a mix-up of the two cases
    // would show here.
    GameConstants::SetgameMode(Mode::ARCADE);
    Write(R"({"Items":[]})");
    storage->LoadCubes();
    Frames(120);
    EXPECT_TRUE(spawner->cubesSpawns.empty());
    EXPECT_FALSE(PatternLaid());
}

TEST_F(Snapshot, AnEmptiedSnapshotStartsTheArcadeDropOrAPattern) {
    const struct {
        Mode mode;
        bool arcadeDrop;
    } cases[] = {{Mode::ARCADE, true}, {Mode::NORMAL, false}, {Mode::TOURNAMENT, false}};
    for (const auto& c : cases) {
        GameConstants::SetgameMode(c.mode);
        spawner->cubesSpawns.clear();
        storage->ClearJSON();
        ASSERT_EQ(*Files::ReadAllText(file), "");
        storage->LoadCubes();
        // Checked straight after the load, so the arcade drop must list at least one cube within
        // the call itself.
        EXPECT_EQ(!spawner->cubesSpawns.empty(), c.arcadeDrop) << static_cast<int>(c.mode);
        EXPECT_EQ(PatternLaid(), !c.arcadeDrop) << static_cast<int>(c.mode);
        ForgetPattern();
    }
}

TEST_F(Snapshot, NoFileStartsAPatternInEveryMode) {
    for (Mode mode : {Mode::ARCADE, Mode::NORMAL, Mode::TOURNAMENT}) {
        GameConstants::SetgameMode(mode);
        // Asserted in each round, so it also proves that the previous load did not create the
        // file.
        ASSERT_FALSE(Files::Exists(file));
        storage->LoadCubes();
        EXPECT_TRUE(PatternLaid()) << static_cast<int>(mode);
        EXPECT_TRUE(spawner->cubesSpawns.empty());
        ForgetPattern();
    }
}

TEST_F(Snapshot, AnUnsoundFileIsLoggedSetAsideAndReplacedByAPattern) {
    int broken = 0;
    // In turn: JSON cut short, valid JSON with an array at the top, bytes that are not JSON, and a
    // well-formed record whose value, 6, is neither 0 nor a power of two.
    for (const char* text : {"{\"Items\":[{\"position\":", "[]", "\x01\x02garbage",
                             R"({"Items":[{"position":{"x":0,"y":0,"z":0},"quaternion":{"x":0,"y":0,"z":0,"w":1},"value":6}]})"}) {
        GameConstants::SetgameMode(Mode::ARCADE);
        // Cleared for each text, so an earlier round's message cannot satisfy the log check.
        engine::Log::Clear();
        Write(text);
        storage->LoadCubes();
        EXPECT_TRUE(PatternLaid()) << text;
        EXPECT_TRUE(spawner->cubesSpawns.empty()) << text;
        EXPECT_TRUE(engine::Log::Contains("snapshot")) << text;
        EXPECT_FALSE(Files::Exists(file)) << "not read again";
        // Each under a name of its own: a second broken file never replaces the first.
        const auto aside = data / ("CubeStorage.json.broken-" + std::to_string(++broken));
        ASSERT_TRUE(Files::Exists(aside)) << text;
        EXPECT_EQ(*Files::ReadAllText(aside), text) << "kept for a look";
        ForgetPattern();
    }
}

}  // namespace
