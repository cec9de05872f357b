/*
 * Checks ArchivmentManager from the outside, on an in-memory preference store and with a recording
 * games service in place of the real one. The fixture installs the store and services first, then
 * creates the manager and runs one frame so that it starts. The tests call the manager directly,
 * or queue a key and run frames, and then read what was recorded: progress entries, scores and
 * screens opened. Counter tests also read the raw preference keys, because counting and reporting
 * are separate results of the same call.
 */
#include "game/progression/ArchivmentManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/RecordingApplication.h"
#include "engine/services/RecordingGamesService.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/host/GP_Manager.h"

namespace {

using engine::Prefs;
using engine::RuntimePlatform;
using engine::Services;
using Progress = engine::RecordingGamesService::Progress;

constexpr double FRAME = 0.02;

// A gameplay scene's achievements manager on a device of the given platform, with the games
// service recording what reaches it.
class Achievements : public ::testing::Test {
protected:
    // Services::Use takes ownership of each recorder and hands back a reference, so app and games
    // are plain borrowed pointers, good until the services are reset in TearDown.
    void SetUp() override {
        Prefs::OpenInMemory();
        app = &Services::Use(std::make_unique<engine::RecordingApplication>(RuntimePlatform::Android));
        games = &Services::Use(std::make_unique<engine::RecordingGamesService>());
        manager = &engine::GameObject::Create("ArchivmentManager").AddComponent<ArchivmentManager>();
        rt.Frame(FRAME);  // Start
    }
    // Preferences and services are reached through static calls, so they have to be undone here or
    // the next test would inherit them. The runtime is a member and is destroyed only after this
    // has run, so objects still alive in it outlive the services.
    void TearDown() override {
        Services::Reset();
        Prefs::Close();
    }

    // Flattens the record into ids, in order of arrival and with repeats kept, so a test can tell
    // one report from two. The percentage check fails without stopping, so the list is complete
    // even when an entry is wrong.
    std::vector<std::string> Reported() const {
        std::vector<std::string> ids;
        for (const Progress& p : games->progress) {
            EXPECT_EQ(p.percent, 100.0) << p.id;
            ids.push_back(p.id);
        }
        return ids;
    }

    engine::Runtime rt;
    engine::RecordingApplication* app = nullptr;
    engine::RecordingGamesService* games = nullptr;
    ArchivmentManager* manager = nullptr;
};

TEST_F(Achievements, TheManagerIsTheInstanceFromItsStartUntilItGoes) {
    EXPECT_EQ(ArchivmentManager::instance, manager);
    // The frame after the request gives the destruction time to take effect; the instance pointer
    // is only expected to be empty once it has run.
    engine::Destroy(&manager->gameObject());
    rt.Frame(FRAME);
    EXPECT_EQ(ArchivmentManager::instance, nullptr);
}

// The id constant spelled with 16934 belongs to the cube value 16384; the value 16934 itself
// reports nothing. Values on both sides of the range, 256 and 32768, are silent too.
TEST_F(Achievements, MergedValuesReportTheirCubeAchievement) {
    const struct {
        int value;
        const char* id;  // nullptr: nothing is reported
    } cases[] = {
        {2, nullptr},
        {256, nullptr},  // only a per-game flag
        {512, ArchivmentManager::CUBE_512},
        {1024, ArchivmentManager::CUBE_1024},
        {2048, ArchivmentManager::CUBE_2048},
        {4096, ArchivmentManager::CUBE_4096},
        {8192, ArchivmentManager::CUBE_8192},
        {16384, ArchivmentManager::CUBE_16934},
        {16934, nullptr},  // no cube holds it
        {32768, nullptr},
    };
    for (const auto& c : cases) {
        // The record grows across calls, so it is emptied for each row; otherwise the 1024 row
        // would still see the report of 512.
        games->progress.clear();
        manager->CubeCheckValue(c.value);
        if (c.id)
            EXPECT_EQ(Reported(), std::vector<std::string>{c.id}) << c.value;
        else
            EXPECT_TRUE(Reported().empty()) << c.value;
    }
}

// The limit has to be passed, not just reached. With a limit of 20, twenty calls leave the counter
// at 20 and report nothing; calls 21 and 22 each report, so the same id is expected twice.
TEST_F(Achievements, ACounterReportsOnEveryEventPastItsLimit) {
    for (int i = 0; i < ArchivmentManager::BOMBERMAN_COUNTER_LIMIT; ++i)
        manager->Counters(ArchivmentManager::BOMBERMAN, ArchivmentManager::BOMBERMAN_COUNTER,
                          ArchivmentManager::BOMBERMAN_COUNTER_LIMIT);
    EXPECT_TRUE(Reported().empty()) << "the 20th explosion reports nothing";
    EXPECT_EQ(Prefs::GetInt("bomberman_counter"), 20);

    for (int i = 0; i < 2; ++i)
        manager->Counters(ArchivmentManager::BOMBERMAN, ArchivmentManager::BOMBERMAN_COUNTER,
                          ArchivmentManager::BOMBERMAN_COUNTER_LIMIT);
    EXPECT_EQ(Reported(), (std::vector<std::string>{ArchivmentManager::BOMBERMAN, ArchivmentManager::BOMBERMAN}));
}

// The increment saturates: INT32_MAX plus one stays INT32_MAX instead of turning negative, so the
// counter remains past its limit and the event still reports.
TEST_F(Achievements, ACounterAtTheTopOfTheRangeStaysThere) {
    Prefs::SetInt(ArchivmentManager::CARPENTER_COUNTER, INT32_MAX);
    manager->Counters(ArchivmentManager::CARPENTER, ArchivmentManager::CARPENTER_COUNTER,
                      ArchivmentManager::CARPENTER_LIMIT);
    EXPECT_EQ(Prefs::GetInt(ArchivmentManager::CARPENTER_COUNTER), INT32_MAX);
    EXPECT_EQ(Reported(), std::vector<std::string>{ArchivmentManager::CARPENTER});
}

// The blank at the end is part of the stored key, so the keys with and without it are two separate
// counters. The 500 under the key without a blank must neither trigger a report nor change.
// Trimming the constant would leave counts already stored under the blank key unread.
TEST_F(Achievements, TheHeartCounterKeyEndsInABlank) {
    Prefs::SetInt("broken_heart_counter", 500);  // a different counter
    manager->Counters(ArchivmentManager::BROKEN_HEART, ArchivmentManager::BROKEN_COUNTER,
                      ArchivmentManager::BROKEN_COUNTER_LIMIT);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(Prefs::GetInt("broken_heart_counter "), 1);
    EXPECT_EQ(Prefs::GetInt("broken_heart_counter"), 500);
}

TEST_F(Achievements, OffAndroidNothingReachesTheServiceButCountersStillCount) {
    // The platform changes after the manager has started on Android, so this passes only if the
    // platform is looked at when a call is made, not remembered from the start.
    app->SetPlatform(RuntimePlatform::LinuxPlayer);
    Prefs::SetInt(ArchivmentManager::CARPENTER_COUNTER, 40);
    manager->Counters(ArchivmentManager::CARPENTER, ArchivmentManager::CARPENTER_COUNTER,
                      ArchivmentManager::CARPENTER_LIMIT);
    manager->CubeCheckValue(4096);
    manager->DisplayAchivment(ArchivmentManager::WAVE_MASTER);
    manager->SetHighScore(1234);
    EXPECT_TRUE(games->progress.empty());
    EXPECT_TRUE(games->scores.empty());
    EXPECT_EQ(Prefs::GetInt(ArchivmentManager::CARPENTER_COUNTER), 41);
}

TEST_F(Achievements, BestScoresGoToTheLeaderboard) {
    manager->SetHighScore(2048);
    ASSERT_EQ(games->scores.size(), 1u);
    EXPECT_EQ(games->scores[0], (engine::RecordingGamesService::Score{2048, ArchivmentManager::HIGH_SCORE}));
}

// Walks through three states: no sign-in object at all, one that is present but not connected, and
// one that is connected. Only the last lets the report through.
TEST_F(Achievements, UnlockWantsASignedInPlayer) {
    manager->UnlockAchievement(ArchivmentManager::ALL_TEXTURES);
    EXPECT_TRUE(games->progress.empty());
    EXPECT_TRUE(engine::Log::Contains("Not Signed"));

    GP_Manager& signIn = engine::GameObject::Create("GP").AddComponent<GP_Manager>();
    // The instance is assigned by hand since no frame runs after the component is added.
    GP_Manager::instance = &signIn;
    manager->UnlockAchievement(ArchivmentManager::ALL_TEXTURES);
    EXPECT_TRUE(games->progress.empty()) << "an adapter that is not connected";

    signIn.isConnectedToGooglePlayServices = true;
    manager->UnlockAchievement(ArchivmentManager::ALL_TEXTURES);
    EXPECT_EQ(Reported(), std::vector<std::string>{ArchivmentManager::ALL_TEXTURES});
    // The static pointer would outlive the component, which goes with this test's runtime, and
    // leave a dangling instance for the next test.
    GP_Manager::instance = nullptr;
}

TEST_F(Achievements, ThePKeyReportsTheCubeOf2048) {
    engine::Input::QueueKey(engine::KeyCode::P);
    // The second frame is there to show that one queued press does not report again on the frame
    // after it.
    rt.Frame(FRAME);
    rt.Frame(FRAME);
    EXPECT_EQ(Reported(), std::vector<std::string>{ArchivmentManager::CUBE_2048}) << "once per press";
}

TEST_F(Achievements, TheServiceScreensOpenOnRequest) {
    manager->ShowAchievementsUI();
    manager->ShowLeaderboardUI();
    EXPECT_EQ(games->achievementsShown, 1);
    EXPECT_EQ(games->leaderboardShown, 1);
}

}  // namespace
