// Opening patterns on the real gameplay scene: which arrangement is laid, when, and how.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/PatternManager.h"
#include "game/play/Patterns.h"
#include "game/scenes/MainSceneFixture.h"

namespace {

// Drives the opening patterns through the loaded gameplay scene. SetUp only fills the scene data;
// a test may still change that data before it calls Load, which builds the scene from it. After
// that, tests steer the manager through its public fields, call InitPattern again, and read the
// outcome through Chosen.
class PatternScene : public vextor_test::MainSceneFixture {
protected:
    // Three one-cube arrangements, told apart by their value.
    void SetUp() override {
        MainSceneFixture::SetUp();
        data.patterns.clear();
        const int values[] = {8, 16, 32};
        for (int i = 0; i < 3; ++i) {
            MainSceneData::Pattern p;
            p.name = "P" + std::to_string(i);
            p.time = 0.1f;
            // The fields are value, x and z, so the cubes 8, 16 and 32 lie at x = -2, 0 and 2, and
            // each arrangement can be told from its cube alone.
            p.points = {{values[i], -2.0f + 2.0f * static_cast<float>(i), -2.0f}};
            data.patterns.push_back(p);
        }
    }
    // Gives an empty string both when no manager exists and when the manager chose nothing, so
    // tests can compare names without checking pointers first.
    static std::string Chosen() {
        Patterns* p = PatternManager::instance ? PatternManager::instance->ChosenPattern() : nullptr;
        return p ? p->gameObject().name : std::string();
    }
};

}  // namespace

TEST_F(PatternScene, FreshInstallationLaysAPatternAndClearsTheFlag) {
    Load();
    Frames(1);
    EXPECT_FALSE(Chosen().empty());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(GamePrefs::FIRST_TIME, -1), 0);
    // Only the chosen arrangement is active.
    int active = 0;
    for (Patterns* p : PatternManager::instance->patterns) active += p->gameObject().activeSelf();
    EXPECT_EQ(active, 1);
}

TEST_F(PatternScene, HardcodeAlwaysLaysTheSameArrangement) {
    Load();
    Frames(1);
    PatternManager& manager = *PatternManager::instance;
    manager.hardcode = true;
    manager.iterator = 2;
    // One call could hit P2 by luck; six uniform draws from three would all hit it only once in
    // 729 runs.
    for (int i = 0; i < 6; ++i) {
        manager.InitPattern();
        EXPECT_EQ(Chosen(), "Pattern_P2");
    }
}

TEST_F(PatternScene, WithoutHardcodeEachFieldDrawsAgainAndRepeatsAreAllowed) {
    Load();
    Frames(1);
    std::set<std::string> seen;
    bool repeated = false;
    std::string last = Chosen();
    for (int i = 0; i < 30; ++i) {
        PatternManager::instance->InitPattern();
        seen.insert(Chosen());
        // Compares with the draw just before, starting from the one made by the scene load, so
        // only two equal draws in a row count as a repeat.
        repeated = repeated || Chosen() == last;
        last = Chosen();
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(repeated);
}

TEST_F(PatternScene, IteratorOutOfRangeFallsBackToTheFirstArrangement) {
    Load();
    Frames(1);
    PatternManager& manager = *PatternManager::instance;
    manager.hardcode = true;
    // With three arrangements the valid indices are 0 to 2, so 3 is the first one past the end and
    // -1 the first one below.
    for (int bad : {3, -1, 99}) {
        // Emptied for each index, so the message found below must come from this call.
        engine::Log::Clear();
        manager.iterator = bad;
        manager.InitPattern();
        EXPECT_EQ(Chosen(), "Pattern_P0") << bad;
        EXPECT_TRUE(engine::Log::Contains("out of range")) << bad;
    }
}

TEST_F(PatternScene, FiveCubesAtPointTwoLandTheLastAtPointEightAndRestAtOne) {
    MainSceneData::Pattern five;
    five.name = "Five";
    five.time = 0.2f;
    five.points = {{2, -3.0f, -2.0f}, {4, -1.5f, -2.0f}, {8, 0.0f, -2.0f}, {16, 1.5f, -2.0f}, {32, 3.0f, -2.0f}};
    data.patterns = {five};
    Load();
    // Laid at 0, 0.2, 0.4, 0.6, 0.8 s; each drop takes 0.2 s.
    auto onField = [](int value) -> Cube* {
        for (Cube* c : ActiveCubes())
            if (c->GetValue() == value && c->type == Cube::Type::NORMAL) return c;
        return nullptr;
    };
    // At 0.75 s the fifth cube is not yet due; at 0.85 s it is 0.05 s into its drop; at 1.05 s it
    // has landed, with its centre at 0.5.
    Run(0.75);
    EXPECT_EQ(onField(32), nullptr);
    Run(0.1);
    Cube* last = onField(32);
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->transform().position().y, 3.0f);  // still dropping from 7 up
    Run(0.2);
    EXPECT_NEAR(last->transform().position().y, 0.5f, 0.1f);
    EXPECT_NEAR(last->transform().position().x, 3.0f, 0.05f);
}

TEST_F(PatternScene, LaterScenesRestoreTheSnapshotInsteadOfAPattern) {
    // A single arrangement makes the opening certain: one cube of value 8, which is counted again
    // after the reload.
    data.patterns = {data.patterns[0]};
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 1.0));
    Run(1.0);
    Launch(*Waiting(), 3.0f);
    Run(2.0);  // the next spawn saves the 8 and the launched cube
    // The next gameplay scene: no flag, so the snapshot comes back and no pattern is chosen.
    runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
    Run(0.5);
    EXPECT_TRUE(Chosen().empty());
    int eights = 0;
    for (Cube* c : ActiveCubes()) eights += c->GetValue() == 8;
    // Exactly one 8 means the snapshot was restored and no second pattern was laid on top of it.
    EXPECT_EQ(eights, 1);
}
