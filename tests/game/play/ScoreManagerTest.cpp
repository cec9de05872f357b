/*
 * Checks how a score manager turns merges, waves and chains into labels, stored bests, reminders,
 * service reports and coins. The fixture puts an in-memory store and recording services in place,
 * then StartScene builds the labels, templates and managers for one game mode. Tests call the
 * manager directly, advance the runtime by fixed frames, and read the results from the labels, the
 * store and the recorders. Stored values must be set before StartScene, because the manager reads
 * the best and the wallet as the scene starts.
 */
#include "game/play/ScoreManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/TextMesh.h"
#include "engine/services/RecordingApplication.h"
#include "engine/services/RecordingGamesService.h"
#include "engine/services/RecordingNotifications.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/host/NotificationManager.h"
#include "game/progression/ArchivmentManager.h"
#include "game/progression/KestroTool.h"

namespace {

using engine::GameObject;
using engine::Prefs;
using engine::Services;
using Mode = GameConstants::GAME_MODE;

// At 0.02 s a frame, 50 frames make one second; the frame counts in the timed tests rest on this.
constexpr double FRAME = 0.02;

// The gameplay screen's labels and templates around a score manager, created as the scene does
// (references set before the object wakes), with the notification and achievement managers and
// recording device services beside it.
class Score : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        Services::Use(std::make_unique<engine::RecordingApplication>(engine::RuntimePlatform::Android));
        // Services takes ownership; the fixture keeps only a plain pointer to read what was
        // recorded, valid until TearDown resets the services.
        notifications = &Services::Use(std::make_unique<engine::RecordingNotifications>());
        games = &Services::Use(std::make_unique<engine::RecordingGamesService>());
    }
    void TearDown() override {
        Services::Reset();
        Prefs::Close();
    }

    ScoreManager& StartScene(Mode mode) {
        // The mode is set before the objects are built, since the manager chooses its labels by it
        // when the scene starts.
        GameConstants::SetgameMode(mode);
        rt.BeginConstruction();
        // The starting texts act as markers: a label that still reads "wave" or "best" was not
        // written by the manager.
        auto label = [](const char* name, const char* text) -> engine::Text& {
            return GameObject::Create(name).AddComponent<engine::Text>(text);
        };
        scoreText = &label("Score", "score");
        bestText = &label("Best", "best");
        waveText = &label("Wave", "wave");
        coinText = &label("Coins", "coins");
        gainText = &label("GainCoins", "gain");
        waveObject = &GameObject::Create("WaveObject");
        GameObject::Create("NotificationManager").AddComponent<NotificationManager>();
        GameObject::Create("ArchivmentManager").AddComponent<ArchivmentManager>();
        manager = &GameObject::Create("ScoreManager").AddComponent<ScoreManager>();
        manager->scoreText = scoreText;
        manager->higScoreText = bestText;
        manager->waveText = waveText;
        manager->coinCounterText = coinText;
        manager->gainCoinText = gainText;
        manager->waveObject = waveObject;
        // The text mesh sits on a child of the root, so a reader of the spawned label has to
        // search the children.
        manager->pointsText = engine::Prefab("Points", [](GameObject& root) {
            GameObject& child = GameObject::Create("Label", &root.transform());
            child.AddComponent<engine::TextMesh>();
        });
        auto coin = [](const char* tag) {
            // The tag is captured by copy because the inner function runs at each spawn, long
            // after the outer one has returned. Tests find and count the pickups by this tag.
            return engine::Prefab(tag, [tag](GameObject& root) { root.tag = tag; });
        };
        manager->coinSpawn = coin("coin");
        manager->pileCoinSpawn = coin("pile");
        rt.EndConstruction();
        rt.Frame(FRAME);  // Start of the achievements manager
        return *manager;
    }

    // Counts the pending notifications other than the tournament one, which is not tied to a
    // beaten best.
    std::size_t ScoreReminders() const {
        std::size_t n = 0;
        for (const auto& p : notifications->Pending()) n += p.id != NotificationManager::TOURNAMENT_NOTIFICATION_ID;
        return n;
    }

    engine::Runtime rt;
    engine::RecordingNotifications* notifications = nullptr;
    engine::RecordingGamesService* games = nullptr;
    ScoreManager* manager = nullptr;
    engine::Text *scoreText = nullptr, *bestText = nullptr, *waveText = nullptr, *coinText = nullptr,
                 *gainText = nullptr;
    GameObject* waveObject = nullptr;
};

// Runs one scene per mode on the same runtime and store, with a different best under each key, so
// a label showing the wrong mode's number would be noticed.
TEST_F(Score, TheSceneStartShowsTheBestOfItsMode) {
    Prefs::SetInt(GamePrefs::HIGHSCORE, 20);
    Prefs::SetInt(GamePrefs::HIGHSCORE_ARCADE, 7);
    Prefs::SetInt(GamePrefs::HIGHSCORE_TOURNAMENT, 3);
    Prefs::SetInt(GamePrefs::COINS, 150);
    const struct {
        Mode mode;
        const char* best;
        const char* wave;
        bool waveShown;
    } cases[] = {
        {Mode::NORMAL, "最高分: 20", "wave", false},
        {Mode::ARCADE, "最佳街机: 7", "波次: 0", true},
        {Mode::TOURNAMENT, "比赛: 3", "wave", false},
        {static_cast<Mode>(9), "best", "wave", true},  // a mode this build does not know
    };
    for (const auto& c : cases) {
        // A leftover tally from an earlier game, so the 0 expected below has to come from the
        // scene start.
        KestroTool::TotalCoins = 55;
        ScoreManager& m = StartScene(c.mode);
        EXPECT_EQ(ScoreManager::instance, &m);
        EXPECT_EQ(KestroTool::TotalCoins, 0) << "a new game's coin tally";
        EXPECT_EQ(bestText->text, c.best);
        EXPECT_EQ(waveText->text, c.wave);
        EXPECT_EQ(waveObject->activeSelf(), c.waveShown);
        EXPECT_FALSE(gainText->gameObject().activeSelf());
        EXPECT_EQ(coinText->text, "150");
        // Destruction takes effect during the next frame; the manager must then have cleared its
        // instance before the next case builds a new one.
        engine::Destroy(&m.gameObject());
        rt.Frame(FRAME);
        EXPECT_EQ(ScoreManager::instance, nullptr);
    }
}

TEST_F(Score, ANormalBestIsStoredRelabelledRemindedAndReportedTheMomentItIsBeaten) {
    Prefs::SetInt(GamePrefs::HIGHSCORE, 20);
    ScoreManager& m = StartScene(Mode::NORMAL);
    // 8 stays below the stored 20, so only the score label changes; the following 16 brings the
    // total to 24 and beats it.
    m.AddScore(8);
    EXPECT_EQ(scoreText->text, "8");
    EXPECT_EQ(bestText->text, "最高分: 20");
    EXPECT_EQ(ScoreReminders(), 0u);

    m.AddScore(16);
    EXPECT_EQ(m.score, 24);
    EXPECT_EQ(scoreText->text, "24");
    EXPECT_EQ(Prefs::GetInt(GamePrefs::HIGHSCORE), 24);
    // The new best has already been saved, so it does not depend on a later save.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(bestText->text, "最高分: 24") << "the best reads with the same word before and after it is beaten";
    EXPECT_EQ(ScoreReminders(), 14u);
    EXPECT_EQ(notifications->Pending().front().notification.text, "尝试击败你的最后一个分数 : 24");
    ASSERT_EQ(games->scores.size(), 1u);
    EXPECT_EQ(games->scores[0].score, 24);
    EXPECT_EQ(games->scores[0].leaderboard, ArchivmentManager::HIGH_SCORE);

    // The total becomes 28, above the 24 just stored, so the best is written and reported a second
    // time.
    m.AddScore(4);
    EXPECT_EQ(Prefs::GetInt(GamePrefs::HIGHSCORE), 28) << "every merge that raises the best stores it";
    EXPECT_EQ(games->scores.size(), 2u);
}

// The comparison is strict: reaching the stored 8 exactly is no new best, so nothing is scheduled
// or reported.
TEST_F(Score, EqualingTheBestChangesNothing) {
    Prefs::SetInt(GamePrefs::HIGHSCORE, 8);
    ScoreManager& m = StartScene(Mode::NORMAL);
    m.AddScore(8);
    EXPECT_EQ(bestText->text, "最高分: 8");
    EXPECT_EQ(ScoreReminders(), 0u);
    EXPECT_TRUE(games->scores.empty());
}

TEST_F(Score, ArcadeAndTournamentBestsAreStoredWithoutReminderOrLeaderboard) {
    const struct {
        Mode mode;
        const char* key;
        const char* label;
    } cases[] = {
        {Mode::ARCADE, GamePrefs::HIGHSCORE_ARCADE, "最佳街机: 64"},
        {Mode::TOURNAMENT, GamePrefs::HIGHSCORE_TOURNAMENT, "比赛: 64"},
    };
    for (const auto& c : cases) {
        Prefs::SetInt(c.key, 32);
        ScoreManager& m = StartScene(c.mode);
        m.AddScore(64);
        EXPECT_EQ(Prefs::GetInt(c.key), 64);
        // The normal best still reads 0, so the score went only to the key of its own mode.
        EXPECT_EQ(Prefs::GetInt(GamePrefs::HIGHSCORE), 0);
        EXPECT_EQ(bestText->text, c.label);
        EXPECT_EQ(ScoreReminders(), 0u);
        EXPECT_TRUE(games->scores.empty());
        // Removes this manager before the next mode starts, so that two never live side by side.
        engine::Destroy(&m.gameObject());
        rt.Frame(FRAME);
    }
}

TEST_F(Score, WavesFromThirtyOnReportTheWaveMasterEachTime) {
    ScoreManager& m = StartScene(Mode::ARCADE);
    // Starting at 28, the three single steps reach 29, 30 and 31; the first reports nothing and
    // the other two report once each.
    m.wave = 28;
    m.AddWave(1);
    EXPECT_EQ(waveText->text, "波次: 29");
    EXPECT_TRUE(games->progress.empty());
    m.AddWave(1);
    m.AddWave(1);
    EXPECT_EQ(waveText->text, "波次: 31");
    ASSERT_EQ(games->progress.size(), 2u);
    EXPECT_EQ(games->progress[1].id, ArchivmentManager::WAVE_MASTER);

    m.score = 77;
    m.ResetScore();
    EXPECT_EQ(m.score, 0);
    EXPECT_EQ(scoreText->text, "0");
    EXPECT_EQ(m.wave, 31) << "a new field keeps the waves";
    EXPECT_EQ(waveText->text, "波次: 31");
}

TEST_F(Score, AMergeFloatsItsValueAtTheCube) {
    ScoreManager& m = StartScene(Mode::NORMAL);
    GameObject& cube = GameObject::Create("Cube");
    // The cube is turned by 45 degrees on purpose: the label must take its position but keep an
    // upright, unturned rotation so the text stays readable.
    cube.transform().SetPositionAndRotation({1.0f, 0.5f, 6.0f}, engine::Euler(0.0f, 45.0f, 0.0f));
    m.UIScore(cube.transform(), 64);
    GameObject* label = GameObject::Find("Points(Clone)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform().position(), (engine::Vector3{1.0f, 0.5f, 6.0f}));
    EXPECT_EQ(label->transform().rotation(), engine::IdentityRotation());
    EXPECT_EQ(label->GetComponentInChildren<engine::TextMesh>()->text, "64+");
}

// Repeats the chain over 40 seeds and collects the counts seen, so both ends of the pickup ranges
// must turn up and not merely stay within bounds. Three or four coins plus one or two piles give
// the four to six pickups.
TEST_F(Score, AChainDropsFourToSixPickupsAndPaysFiveToTwentyCoinsTwoSecondsLater) {
    ScoreManager& m = StartScene(Mode::NORMAL);
    std::set<std::size_t> coinCounts, pileCounts;
    std::set<int> gains;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        // Pickups of the previous seed are removed, and a frame is run to complete that, or they
        // would be counted with the new ones.
        for (GameObject* o : GameObject::FindGameObjectsWithTag("coin")) engine::Destroy(o);
        for (GameObject* o : GameObject::FindGameObjectsWithTag("pile")) engine::Destroy(o);
        rt.Frame(FRAME);
        const int before = KestroTool::TotalCoins;

        m.UICoin({2.0f, 0.5f, 8.0f});
        const auto coins = GameObject::FindGameObjectsWithTag("coin");
        const auto piles = GameObject::FindGameObjectsWithTag("pile");
        coinCounts.insert(coins.size());
        pileCounts.insert(piles.size());
        // Coins appear two units above the given point, at y = 2.5 for a chain at 0.5.
        for (GameObject* o : coins) EXPECT_EQ(o->transform().position(), (engine::Vector3{2.0f, 2.5f, 8.0f}));

        // 99 frames make 1.98 s, just short of the payment; the single frame after them reaches
        // 2.00 s.
        rt.Frames(99, FRAME);
        EXPECT_EQ(KestroTool::TotalCoins, before) << "not before 2 s";
        rt.Frame(FRAME);
        const int gain = KestroTool::TotalCoins - before;
        gains.insert(gain);
        EXPECT_GE(gain, 5);
        EXPECT_LE(gain, 20);
        EXPECT_TRUE(engine::Log::Contains("获取金币：" + std::to_string(gain)));
    }
    EXPECT_EQ(coinCounts, (std::set<std::size_t>{3, 4}));
    EXPECT_EQ(pileCounts, (std::set<std::size_t>{1, 2}));
    EXPECT_GT(gains.size(), 5u);
    // Getting the default 9000 back shows that the wallet key was never written.
    EXPECT_EQ(Prefs::GetInt(GamePrefs::COINS, 9000), 9000) << "the tally is not the wallet";
}

TEST_F(Score, TheWalletLabelCountsUpAlongTheCurve) {
    ScoreManager& m = StartScene(Mode::NORMAL);
    // The label runs from amount to amount plus restAmount, here 100 to 2100, over lerpTime
    // seconds. 75 frames are 1.5 of 3 s, and the curve's halfway value gives 100 + 1000 = 1100.
    m.amount = 100.0f;
    m.restAmount = 2000.0f;
    m.lerpTime = 3.0f;
    m.activeAnimation = true;
    rt.Frames(75, FRAME);
    EXPECT_EQ(coinText->text, "1100");
    // 155 frames in total make 3.1 s, past the end, so the label must stop at exactly 2100 and not
    // run beyond it.
    rt.Frames(80, FRAME);
    EXPECT_EQ(coinText->text, "2100");
    EXPECT_FALSE(m.activeAnimation);
    // The timer is back at zero one frame after the animation ends, ready for the next count.
    rt.Frame(FRAME);
    EXPECT_EQ(m._timer, 0.0f);

    // FormatCount gives an empty text for zero, so the label needs its own "0" for this case.
    m.amount = 0.0f;
    m.restAmount = 0.0f;
    m.activeAnimation = true;
    rt.Frame(FRAME);
    EXPECT_EQ(coinText->text, "0") << "nothing to show reads 0, not an empty label";
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2
// and -2. The blank depends on the rounded number, so 0.4 is blank as well.
TEST(WalletLabelText, RoundsToTheNearestWholeCoinAndLeavesZeroBlank) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.0f, ""}, {0.4f, ""}, {0.5f, "1"}, {2.5f, "3"}, {1234.4f, "1234"}, {-2.5f, "-3"}, {2100.0f, "2100"}};
    for (const auto& c : cases) EXPECT_EQ(ScoreManager::FormatCount(c.value), c.text) << c.value;
}

}  // namespace
