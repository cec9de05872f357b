// Rules of one game on the real gameplay scene that a player runs into within minutes: which cube
// answers a touch, how a game ends and what it records, what a tornado leaves on the field, and
// the bookkeeping of the field list and the values reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "MainSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UI.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/GameplayManager.h"
#include "game/presentation/SoundLibrary.h"
#include "game/play/ScoreManager.h"
#include "game/play/StorageManager.h"

using vextor_test::MainSceneFixture;

namespace {

GameplayManager& Gameplay() { return *GameplayManager::instance; }

}  // namespace

// [SECTION] which cube answers a touch

using MainSceneTouch = MainSceneFixture;

TEST_F(MainSceneTouch, TouchOnARestingFieldCubeChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    Cube* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    Cube* resting = nullptr;
    for (Cube* c : ActiveCubes())
        if (c != waiting) resting = c;
    ASSERT_NE(resting, nullptr);
    const engine::Vector3 at = resting->transform().position();
    const std::size_t listed = Spawner().cubesSpawns.size();

    Launch(*resting, at.x + 2.0f);
    Run(1.5);

    EXPECT_LT(glm::distance(resting->transform().position(), at), 0.05f);
    EXPECT_LT(glm::length(Body(*resting).velocity()), 0.1f);
    EXPECT_FALSE(resting->IsShooted());
    // No spawn was asked for: the same cube still waits, and it can still be thrown.
    EXPECT_EQ(Waiting(), waiting);
    EXPECT_EQ(Spawner().cubesSpawns.size(), listed);
    Launch(*waiting, 0.0f);
    EXPECT_EQ(Body(*waiting).velocity(), engine::Vector3(0.0f, 0.0f, 45.0f));
}

// [SECTION] how a game ends

using MainSceneEnding = MainSceneFixture;

TEST_F(MainSceneEnding, WonGameNeverAlsoLoses) {
    data.patterns.clear();
    Load();
    Frames(1);
    Cube* cube = Waiting();
    ASSERT_NE(cube, nullptr);
    Launch(*cube, 0.0f);  // the first entry into the line
    Run(1.0);
    Spawner().AddValue(1073741824);
    ASSERT_TRUE(Gameplay().IsGameOver());
    ASSERT_TRUE(Object("Canvas/GameOver/Card/Success")->activeSelf());

    // The thrown cube comes back through the line after the win: a second entry.
    Body(*cube).SetVelocity({0.0f, 0.0f, 0.0f});
    cube->transform().SetPosition({0.0f, 0.5f, data.field.lineZ + 0.05f});
    Run(0.2);
    ASSERT_EQ(cube->crossCount, 2);
    EXPECT_TRUE(Object("Canvas/GameOver/Card/Success")->activeSelf());
    EXPECT_FALSE(Object("Canvas/GameOver/Card/Failed")->activeSelf());
}

TEST_F(MainSceneEnding, EachModesBestIsWrittenOnlyByGamesOfThatMode) {
    struct Case {
        GameConstants::GAME_MODE mode;
        const char* key;
    };
    const Case cases[] = {
        {GameConstants::GAME_MODE::NORMAL, GamePrefs::HIGHSCORE},
        {GameConstants::GAME_MODE::ARCADE, GamePrefs::HIGHSCORE_ARCADE},
        {GameConstants::GAME_MODE::TOURNAMENT, GamePrefs::HIGHSCORE_TOURNAMENT},
    };
    const MainSceneData plain = data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Prefs::DeleteAll();
        engine::Random::InitState(1);
        GameConstants::SetgameMode(c.mode);
        data = plain;
        ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
        Launch(*Waiting(), 0.0f);
        ASSERT_TRUE(RunUntil([] { return ScoreManager::instance->score == 4; }, 3.0));
        // A score the stored best has not seen yet, as a long game's merges bring.
        ScoreManager::instance->AddScore(296);
        Gameplay().SetGameOver(false);

        for (const char* key : {GamePrefs::HIGHSCORE, GamePrefs::HIGHSCORE_ARCADE, GamePrefs::HIGHSCORE_TOURNAMENT})
            EXPECT_EQ(engine::Prefs::GetInt(key, 0), key == c.key ? 300 : 0) << key;
        EXPECT_EQ(Object("Canvas/GameOver/Card/NewHighScore")->GetComponent<engine::Text>()->text, "新最高分");
        EXPECT_EQ(Object("Canvas/GameOver/Card/HighScore")->GetComponent<engine::Text>()->text, "300");
    }
}

TEST_F(MainSceneEnding, TheCardSaysNewBestExactlyWhenTheGameBeatTheStoredOne) {
    struct Case {
        GameConstants::GAME_MODE mode;
        int storedBest;
        const char* heading;
        const char* best;
    };
    const Case cases[] = {
        {GameConstants::GAME_MODE::NORMAL, 0, "新最高分", "4"},
        {GameConstants::GAME_MODE::NORMAL, 3, "新最高分", "4"},
        {GameConstants::GAME_MODE::NORMAL, 4, "最高分", "4"},  // equalled is not beaten
        {GameConstants::GAME_MODE::NORMAL, 10, "最高分", "10"},
        {GameConstants::GAME_MODE::ARCADE, 3, "新最高分", "4"},
        {GameConstants::GAME_MODE::TOURNAMENT, 10, "最高分", "10"},
    };
    const MainSceneData plain = data;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " over " + std::to_string(c.storedBest));
        engine::Prefs::DeleteAll();
        engine::Random::InitState(1);
        GameConstants::SetgameMode(c.mode);
        engine::Prefs::SetInt(ScoreManager::BestKey(c.mode), c.storedBest);
        data = plain;
        ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
        Launch(*Waiting(), 0.0f);
        ASSERT_TRUE(RunUntil([] { return ScoreManager::instance->score == 4; }, 3.0));
        Gameplay().SetGameOver(false);
        EXPECT_EQ(Object("Canvas/GameOver/Card/NewHighScore")->GetComponent<engine::Text>()->text, c.heading);
        EXPECT_EQ(Object("Canvas/GameOver/Card/HighScore")->GetComponent<engine::Text>()->text, c.best);
    }
}

TEST_F(MainSceneEnding, ANewFieldAfterABestStartsAGameThatHasNotBeatenIt) {
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    Launch(*Waiting(), 0.0f);
    ASSERT_TRUE(RunUntil([] { return ScoreManager::instance->score == 4; }, 3.0));
    Gameplay().SetGameOver(false);
    ASSERT_EQ(Object("Canvas/GameOver/Card/NewHighScore")->GetComponent<engine::Text>()->text, "新最高分");

    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/NewFieldButton"));
    Run(1.5);
    Gameplay().SetGameOver(false);  // a game of no merges
    EXPECT_EQ(Object("Canvas/GameOver/Card/NewHighScore")->GetComponent<engine::Text>()->text, "最高分");
    EXPECT_EQ(Object("Canvas/GameOver/Card/HighScore")->GetComponent<engine::Text>()->text, "4");
}

// [SECTION] the field restored from its snapshot

class MainSceneRestore : public MainSceneFixture {
public:
    struct Record {
        int value;
        float x, z;
    };
    // Writes a snapshot of unrotated cubes resting on the floor, to be restored by the next load.
    void Snapshot(const std::vector<Record>& records) {
        nlohmann::json items = nlohmann::json::array();
        for (const Record& r : records)
            items.push_back({{"position", {{"x", r.x}, {"y", 0.5f}, {"z", r.z}}},
                             {"quaternion", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}, {"w", 1.0f}}},
                             {"value", r.value}});
        std::ofstream(dataFolder / StorageManager::FILE_NAME) << nlohmann::json{{"Items", items}}.dump();
        GamePrefs::SetBool(GamePrefs::FIRST_TIME, false);
    }
};

TEST_F(MainSceneRestore, CubesSavedInTheLaneComeBackOnTheFieldAndACubeStillWaits) {
    const float spawnZ = data.field.spawnPoint.z;
    Snapshot({{4, 0.0f, spawnZ}, {8, 0.3f, data.field.lineZ - 0.3f}, {16, 2.0f, -3.0f}});
    Load();
    Run(1.5);

    Cube* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    EXPECT_LT(glm::distance(waiting->transform().position(), data.field.spawnPoint), 0.05f);
    std::vector<int> values;
    for (Cube* c : ActiveCubes()) {
        if (c == waiting) continue;
        values.push_back(c->GetValue());
        EXPECT_GT(c->transform().position().z, data.field.lineZ + data.field.lineDepth * 0.5f + 0.5f)
            << c->GetValue() << " was left in the lane";
    }
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{4, 8, 16}));
    EXPECT_TRUE(engine::Log::Contains("in front of the game-over line"));

    Launch(*waiting, 0.0f);
    EXPECT_EQ(Body(*waiting).velocity(), engine::Vector3(0.0f, 0.0f, 45.0f));
    Run(1.0);
    EXPECT_NE(Waiting(), nullptr);
    EXPECT_NE(Waiting(), waiting);
}

// The settings store had to start afresh (it was set aside, or deleted by hand) while the saved
// field is intact: the field is the player's and comes back, instead of an opening pattern
// overwriting it at the first spawn. A restart's explicit flag still lays a pattern.
TEST_F(MainSceneRestore, AFieldSavedBesideAFreshStoreIsRestoredNotOverwritten) {
    data = WithPattern(data, {{512, 0.0f, -5.0f}});
    Snapshot({{4, -2.0f, -3.0f}, {8, 0.0f, -3.0f}, {16, 2.0f, -3.0f}});
    engine::Prefs::DeleteAll();  // no first-start flag: a fresh store
    Load();
    Run(1.5);
    std::vector<int> values;
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) values.push_back(c->GetValue());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{4, 8, 16}));
    EXPECT_TRUE(engine::Log::Contains("saved field is here"));

    engine::Prefs::SetInt(GamePrefs::FIRST_TIME, 1);  // what a restart writes
    Load();
    Run(1.5);
    values.clear();
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) values.push_back(c->GetValue());
    EXPECT_EQ(values, (std::vector<int>{512}));
}

TEST_F(MainSceneRestore, AFullSnapshotComesBackWholeWithAWaitingCubeOfItsOwn) {
    // Forty numbered cubes apart from each other, no two neighbours equal: with the waiting cube
    // that is one more than the pool makes before it reuses.
    std::vector<Record> records;
    for (int i = 0; i < 40; ++i)
        records.push_back({2 << (i % 7), -4.2f + 1.2f * float(i % 8), -6.2f + 1.2f * float(i / 8)});
    Snapshot(records);
    Load();
    Frames(2);

    const std::vector<engine::Ref<Cube>>& listed = Spawner().cubesSpawns;
    std::vector<const Cube*> seen;
    for (const engine::Ref<Cube>& c : listed) {
        ASSERT_TRUE(c);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), c.get()), 0) << c->gameObject().name << " listed twice";
        seen.push_back(c.get());
    }
    EXPECT_EQ(listed.size(), 41u);  // all 40 restored and the waiting cube
    Cube* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    EXPECT_LT(glm::distance(waiting->transform().position(), data.field.spawnPoint), 0.05f);
    EXPECT_FALSE(waiting->IsShooted());
}

// A snapshot larger than any field, or with cubes inside each other, is set aside before a single
// cube is laid out, and the scene starts as without one: an opening pattern and a waiting cube.
struct UnsoundSnapshot {
    const char* name;
    int heavy;        // heavy records on the floor
    std::size_t pad;  // blanks after the JSON: the file stays well formed
};

class MainSceneUnsoundSnapshot : public MainSceneRestore, public ::testing::WithParamInterface<UnsoundSnapshot> {};

TEST_P(MainSceneUnsoundSnapshot, IsSetAsideAndTheSceneStartsAfresh) {
    const UnsoundSnapshot& c = GetParam();
    Snapshot(std::vector<Record>(static_cast<std::size_t>(c.heavy), Record{0, 1.0f, -3.0f}));
    std::ofstream(dataFolder / StorageManager::FILE_NAME, std::ios::app) << std::string(c.pad, ' ');
    const auto bytes = std::filesystem::file_size(dataFolder / StorageManager::FILE_NAME);
    Load();
    Run(1.5);

    EXPECT_FALSE(std::filesystem::exists(dataFolder / StorageManager::FILE_NAME)) << "read again at the next start";
    const auto aside = dataFolder / (std::string(StorageManager::FILE_NAME) + ".broken-1");
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), bytes) << "kept whole";
    EXPECT_TRUE(engine::Log::Contains("is unusable"));
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_LT(glm::distance(Waiting()->transform().position(), data.field.spawnPoint), 0.05f);
    for (Cube* cube : ActiveCubes()) EXPECT_NE(cube->type, Cube::Type::HEAVY) << "a record was laid out";
}

INSTANTIATE_TEST_SUITE_P(Snapshots, MainSceneUnsoundSnapshot,
                         ::testing::Values(UnsoundSnapshot{"TwentyThousandHeavyRecords", 20000, 0},
                                           UnsoundSnapshot{"MoreRecordsThanFitUnderTheByteLimit", 3000, 0},
                                           UnsoundSnapshot{"OneRecordPaddedPastTheByteLimit", 1, StorageManager::MAX_FILE_BYTES},
                                           UnsoundSnapshot{"TwoHundredHeavyRecordsInsideEachOther", 200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// [SECTION] reaching 2048 and above

using MainSceneCelebration = MainSceneRestore;

TEST_F(MainSceneCelebration, EachNewHighestValueFrom2048OnIsCelebratedWithItsFanfareOnce) {
    auto celebrations = [] {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* root : engine::Runtime::Current().Roots())
            if (auto* b = root->GetComponent<engine::ParticleBurst>(); b && b->kind == engine::ParticleKind::Confetti)
                out.push_back(root);
        return out;
    };
    auto fanfares = [] {
        int n = 0;
        for (const engine::PlayedSound& s : engine::Audio::Recording()->TakePlayed()) n += s.clip == SoundLibrary::CELEBRATE;
        return n;
    };
    for (const int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        engine::Prefs::SetInt(GamePrefs::AUDIO_SOUND, sound);
        Snapshot({{1024, -0.45f, -3.0f}, {1024, 0.45f, -3.0f}});
        Load();
        engine::Audio::Recording()->TakePlayed();
        ASSERT_TRUE(RunUntil([] { return SomeCubeHolds(2048); }, 1.0));
        Frames(1);
        ASSERT_EQ(celebrations().size(), 1u) << "the merge into 2048";
        EXPECT_LT(glm::distance(celebrations()[0]->transform().position(), engine::Vector3(0.0f, 0.5f, -3.0f)), 1.5f);
        EXPECT_EQ(fanfares(), sound);
        // The new-cube offer covers the field at 2048; the value is announced over it.
        engine::GameObject* banner = Object("Canvas/CelebrationText");
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_EQ(banner->GetComponent<engine::Text>()->text, "2048!");
        EXPECT_TRUE(Object("Canvas/RewardUI")->activeSelf());
        engine::Transform& canvas = Object("Canvas")->transform();
        auto drawnAt = [&canvas](const engine::GameObject* o) {
            for (int i = 0; i < canvas.childCount(); ++i)
                if (canvas.GetChild(i) == &o->transform()) return i;
            return -1;
        };
        for (const char* dialog : {"Canvas/RewardUI", "Canvas/RewardWindow", "Canvas/StorePanel", "Canvas/RatePanel",
                                   "Canvas/SettingPanel", "Canvas/GameOver"})
            EXPECT_GT(drawnAt(banner), drawnAt(Object(dialog))) << "drawn over " << dialog;

        // Later merges of the same game: only a value above every one celebrated so far.
        engine::Transform& at = celebrations()[0]->transform();
        struct Merge {
            int value;
            std::size_t celebrated;
        };
        for (const Merge m : {Merge{2048, 1}, Merge{1024, 1}, Merge{4096, 2}, Merge{4096, 2}, Merge{65536, 3}}) {
            SCOPED_TRACE(m.value);
            ScoreManager::instance->UIScore(at, m.value);
            Frames(1);
            EXPECT_EQ(celebrations().size(), m.celebrated);
        }
        EXPECT_EQ(banner->GetComponent<engine::Text>()->text, "65536!");
        Run(3.5);
        EXPECT_TRUE(celebrations().empty()) << "each effect goes after a while";
        EXPECT_FALSE(banner->activeSelf());
    }
}

// [SECTION] tornadoes and the game-over line

using MainSceneTornado = MainSceneFixture;

TEST_F(MainSceneTornado, TornadoesOnTheOpeningFieldKeepEveryCubeOnItAndInTheList) {
    engine::Prefs::SetInt(GamePrefs::COUNTER_TORNADO, 5);
    Load();
    Run(3.0);  // the opening pattern has landed
    const MainSceneData::Field& f = data.field;
    for (int tornado = 1; tornado <= 4; ++tornado) {
        SCOPED_TRACE(tornado);
        ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
        Spawner().SpawnTornado();
        Frames(1);
        ASSERT_EQ(Waiting()->type, Cube::Type::TORNADO);
        // The reward panel of a new value made meanwhile takes the touches that land on it; a
        // player closes it first.
        if (Object("Canvas/RewardUI")->activeSelf()) {
            ASSERT_TRUE(engine::UI::ClickPath("Canvas/RewardUI/Card/CloseButton"));
        }
        // Aimed at a cube on the field, one nearer the middle each time.
        float aim = 0.0f;
        for (const engine::Ref<Cube>& c : Spawner().cubesSpawns)
            if (c && c.get() != Waiting()) aim = std::clamp(c->transform().position().x, -4.0f, 4.0f);
        Launch(*Waiting(), aim);
        bool caught = false;
        bool inside = true;
        for (int i = 0; i < 6 * 60; ++i) {
            Frames(1);
            for (Cube* c : ActiveCubes()) {
                caught = caught || c->isFly;
                const engine::Vector3 p = c->transform().position();
                inside = inside && std::fabs(p.x) < f.halfWidth && p.z < f.farZ && p.y > -0.05f;
            }
        }
        EXPECT_TRUE(caught);
        EXPECT_TRUE(inside);
        // Every listed cube lies on the field, and every cube on the field is listed.
        for (const engine::Ref<Cube>& c : Spawner().cubesSpawns) {
            ASSERT_TRUE(c);
            EXPECT_TRUE(c->gameObject().activeInHierarchy()) << c->gameObject().name;
        }
        for (Cube* c : ActiveCubes()) {
            const bool listed = std::any_of(Spawner().cubesSpawns.begin(), Spawner().cubesSpawns.end(),
                                            [c](const engine::Ref<Cube>& r) { return r.get() == c; });
            EXPECT_TRUE(listed || c->type == Cube::Type::TORNADO) << c->gameObject().name << " is not listed";
        }
        EXPECT_FALSE(GameplayManager::instance->IsGameOver());
    }
}

TEST_F(MainSceneTornado, CubeThatLeavesTheWorldGoesBackToThePoolAndOffTheList) {
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    Cube* lost = nullptr;
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) lost = c;
    ASSERT_NE(lost, nullptr);
    struct Case {
        const char* where;
        engine::Vector3 at;
    };
    const Case cases[] = {{"below the floor", {0.0f, -30.0f, -3.0f}},
                          {"beyond a side wall", {data.field.halfWidth + 3.0f, 0.5f, -3.0f}},
                          {"beyond the far wall", {0.0f, 0.5f, data.field.farZ + 3.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        lost->gameObject().SetActive(true);
        Spawner().AddToField(lost);
        engine::Log::Clear();
        lost->transform().SetPosition(c.at);
        Frames(2);
        EXPECT_FALSE(lost->gameObject().activeSelf());
        EXPECT_TRUE(std::none_of(Spawner().cubesSpawns.begin(), Spawner().cubesSpawns.end(),
                                 [lost](const engine::Ref<Cube>& r) { return r.get() == lost; }));
        EXPECT_TRUE(engine::Log::Contains("left the world"));
        EXPECT_NE(Waiting(), nullptr);
    }
}

TEST_F(MainSceneTornado, LineComingBackAfterAFlightCountsOnlyRealEntries) {
    data = WithPattern(data, {{64, 3.5f, -1.0f}});
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr && ActiveCubes().size() == 2; }, 2.0));
    Run(1.0);
    Cube* thrown = Waiting();
    Launch(*thrown, 0.0f);
    Run(1.5);
    ASSERT_EQ(thrown->crossCount, 1);
    Cube* flier = nullptr;
    for (Cube* c : ActiveCubes())
        if (c->GetValue() == 64) flier = c;
    ASSERT_NE(flier, nullptr);

    // Another cube's flight hides the line; meanwhile the thrown cube comes to rest inside it.
    flier->pivotAroundTornado = flier->transform().position();
    flier->isFly = true;
    Frames(2);
    ASSERT_FALSE(GameplayManager::instance->lineGameOver->activeSelf());
    Body(*thrown).SetVelocity(engine::Vector3(0.0f));
    thrown->transform().SetPosition({-2.0f, 0.5f, data.field.lineZ});
    ASSERT_TRUE(RunUntil([] { return GameplayManager::instance->lineGameOver->activeSelf(); }, 3.0));
    Run(0.5);
    EXPECT_EQ(thrown->crossCount, 1);
    EXPECT_FALSE(GameplayManager::instance->IsGameOver());

    // Out of the line and back in again is a real second entry.
    Body(*thrown).SetVelocity({0.0f, 0.0f, 8.0f});
    Run(0.3);
    ASSERT_GT(thrown->transform().position().z, data.field.lineZ + 1.0f);
    Body(*thrown).SetVelocity({0.0f, 0.0f, -8.0f});
    Run(0.25);
    EXPECT_EQ(thrown->crossCount, 2);
    EXPECT_TRUE(GameplayManager::instance->IsGameOver());
}

// [SECTION] bookkeeping

using MainSceneBookkeeping = MainSceneFixture;

TEST_F(MainSceneBookkeeping, BrokenHeavyCubesReplacementIsNoMerge) {
    ASSERT_NO_FATAL_FAILURE(LoadTwoAheadOfTheWaitingTwo());
    Cube* heavy = nullptr;
    for (Cube* c : ActiveCubes())
        if (c != Waiting()) heavy = c;
    ASSERT_NE(heavy, nullptr);
    heavy->SetValue(256);  // what a pooled cube may still hold from its last use
    Waiting()->SetValue(8);  // nothing on the field for the thrown cube to merge with
    heavy->SetSpecial(Cube::HEAVY_TYPE::WOOD);
    heavy->countToBroken = 1;
    const engine::Vector3 at = heavy->transform().position();
    const engine::Ref<Cube> broken(heavy);
    Launch(*Waiting(), 0.0f);
    ASSERT_TRUE(RunUntil([&broken] { return !broken || !broken->gameObject().activeInHierarchy(); }, 3.0));
    Run(1.0);

    EXPECT_EQ(ScoreManager::instance->score, 0);
    EXPECT_EQ(Spawner().playfieldValues, (std::vector<int>{2}));
    Cube* replacement = nullptr;
    for (Cube* c : ActiveCubes())
        if (c != Waiting() && c->type == Cube::Type::NORMAL && glm::distance(c->transform().position(), at) < 3.0f)
            replacement = c;
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->GetValue(), 2);
    for (engine::TextMesh* label : replacement->valueText) EXPECT_EQ(label->text, "2");
    for (engine::GameObject* root : engine::Runtime::Current().Roots())
        if (auto* label = root->GetComponent<engine::TextMesh>()) {
            EXPECT_EQ(label->text.find('+'), std::string::npos) << label->text;
        }
}

TEST_F(MainSceneBookkeeping, NewFieldAfterAWinStartsTheValuesReachedAfresh) {
    data.patterns.clear();
    Load();
    Frames(1);
    Spawner().AddValue(64);
    Spawner().AddValue(1073741824);
    ASSERT_TRUE(GameplayManager::instance->IsGameOver());
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/GameOver/Card/NewFieldButton"));
    Run(data.field.slideSeconds + 1.0);
    EXPECT_FALSE(GameplayManager::instance->IsGameOver());
    EXPECT_EQ(Spawner().playfieldValues, (std::vector<int>{2}));
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_EQ(Waiting()->GetValue(), 2);
}

TEST_F(MainSceneBookkeeping, NewFieldDuringAGameGetsItsWholePattern) {
    data = WithPattern(data, {{2, -3.0f, -3.0f}, {4, 0.0f, -3.0f}, {8, 3.0f, -3.0f}});
    Load();
    Run(2.0);
    engine::Log::Clear();
    GameplayManager::instance->OnClickSpawnField();
    Run(data.field.slideSeconds + 2.0);
    std::vector<int> values;
    for (const engine::Ref<Cube>& c : Spawner().cubesSpawns) {
        ASSERT_TRUE(c);
        if (c.get() != Waiting() && c->gameObject().activeInHierarchy()) values.push_back(c->GetValue());
    }
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{2, 4, 8}));
    EXPECT_FALSE(engine::Log::Contains("left the world"));
    EXPECT_NE(Waiting(), nullptr);
}

TEST_F(MainSceneBookkeeping, PatternLargerThanThePoolIsLaidWholeAndListsEachCubeOnce) {
    std::vector<MainSceneData::PatternCube> points;
    for (int i = 0; i < 40; ++i) points.push_back({2 << (i % 7), -4.2f + 1.2f * float(i % 8), -6.2f + 1.2f * float(i / 8)});
    data = WithPattern(data, points);
    data.patterns[0].time = 0.02f;
    Load();
    Run(2.0);
    std::vector<const Cube*> seen;
    for (const engine::Ref<Cube>& c : Spawner().cubesSpawns) {
        ASSERT_TRUE(c);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), c.get()), 0) << c->gameObject().name << " listed twice";
        seen.push_back(c.get());
    }
    EXPECT_EQ(seen.size(), 41u);  // all 40 of the pattern and the waiting cube
    Cube* waiting = Waiting();
    ASSERT_NE(waiting, nullptr);
    EXPECT_LT(glm::distance(waiting->transform().position(), data.field.spawnPoint), 0.05f);
    EXPECT_FALSE(waiting->IsShooted());
}
