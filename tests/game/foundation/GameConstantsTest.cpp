/*
 * Checks the game settings kept in the preference store and the constants that draw a random value
 * on each read. The store tests write through one interface and read through the other, so that
 * key names, defaults, stored numbers and the moment of saving are each fixed. The random tests
 * seed the generator first, which makes their draws repeatable.
 */
#include "game/foundation/GameConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GamePrefs.h"

namespace {

using engine::Prefs;

// The store is reached through static calls, so each test opens an empty one in memory and closes
// it afterwards; no value carries over to the next test.
class FreshStore : public ::testing::Test {
protected:
    void SetUp() override { Prefs::OpenInMemory(); }
    void TearDown() override { Prefs::Close(); }
};

TEST_F(FreshStore, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(GameConstants::COIN_COUNTER(), 9000);
    EXPECT_EQ(GameConstants::gameMode(), GameConstants::GAME_MODE::NORMAL);
    EXPECT_FALSE(GameConstants::ACTIVE_TOURNAMENT());
    EXPECT_FALSE(GameConstants::FINISH_TOURNAMENT());

    // The defaults each reader passes, as the keys' owners read them.
    const struct {
        const char* key;
        int defaultValue;
        bool expected;
    } switches[] = {
        {GamePrefs::SOUND, 1, true},         {GamePrefs::AUDIO_SOUND, 1, true},   {GamePrefs::AUDIO_MUSIC, 1, true},
        {GamePrefs::FIRST_TIME, 1, true},    {GamePrefs::ONE_TIME_RATE, 1, true}, {GamePrefs::CHEESE_SKIN, 0, false},
        {GamePrefs::TOURNAMENT_START, 0, false},
    };
    for (const auto& s : switches) EXPECT_EQ(GamePrefs::GetBool(s.key, s.defaultValue), s.expected) << s.key;
    for (const char* counter : {GamePrefs::COUNTER_BOMB, GamePrefs::COUNTER_HEARTH, GamePrefs::COUNTER_TORNADO,
                                GamePrefs::HIGHSCORE, GamePrefs::HIGHSCORE_ARCADE, GamePrefs::HIGHSCORE_TOURNAMENT})
        EXPECT_EQ(Prefs::GetInt(counter, 0), 0) << counter;
    // Must stay after the reads above: a getter that stored its default on first use would show up
    // in this count.
    EXPECT_EQ(Prefs::Count(), 0u) << "reading writes nothing";
}

TEST_F(FreshStore, PropertiesUseTheirKeys) {
    GameConstants::SetCOIN_COUNTER(120);
    GameConstants::SetACTIVE_TOURNAMENT(true);
    GameConstants::SetFINISH_TOURNAMENT(true);
    GameConstants::SetgameMode(GameConstants::GAME_MODE::TOURNAMENT);
    // The keys are spelled out here instead of taken from GamePrefs, so renaming a constant's key,
    // which would orphan values already saved, fails the test. The fallback -1 tells a missing key
    // from a stored 0.
    EXPECT_EQ(Prefs::GetInt("coins", -1), 120);
    EXPECT_EQ(Prefs::GetInt("tournament_start", -1), 1);
    EXPECT_EQ(Prefs::GetInt("tournament_finish", -1), 1);
    EXPECT_EQ(Prefs::GetInt("game_mode", -1), 2);

    GameConstants::SetACTIVE_TOURNAMENT(false);
    GameConstants::SetFINISH_TOURNAMENT(false);
    EXPECT_EQ(Prefs::GetInt("tournament_start", -1), 0);
    EXPECT_EQ(Prefs::GetInt("tournament_finish", -1), 0);

    for (auto mode : {GameConstants::GAME_MODE::NORMAL, GameConstants::GAME_MODE::ARCADE, GameConstants::GAME_MODE::TOURNAMENT}) {
        GameConstants::SetgameMode(mode);
        EXPECT_EQ(GameConstants::gameMode(), mode);
    }
}

TEST_F(FreshStore, AnyNonZeroIntegerReadsAsTrueButSetBoolStoresOneOrZero) {
    Prefs::SetInt(GamePrefs::TOURNAMENT_START, 5);
    EXPECT_TRUE(GameConstants::ACTIVE_TOURNAMENT());
    Prefs::SetInt(GamePrefs::TOURNAMENT_FINISH, -3);
    EXPECT_TRUE(GameConstants::FINISH_TOURNAMENT());
    Prefs::SetInt(GamePrefs::SOUND, 1000);
    // The default is 0, so true can only come from the stored 1000.
    EXPECT_TRUE(GamePrefs::GetBool(GamePrefs::SOUND, 0));

    GamePrefs::SetBool(GamePrefs::SOUND, true);
    EXPECT_EQ(Prefs::GetInt(GamePrefs::SOUND, -1), 1);
    GamePrefs::SetBool(GamePrefs::SOUND, false);
    EXPECT_EQ(Prefs::GetInt(GamePrefs::SOUND, -1), 0);
    EXPECT_FALSE(GamePrefs::GetBool(GamePrefs::SOUND, 1)) << "a stored 0 beats the default";
}

TEST_F(FreshStore, OnlyTheCoinCounterSavesAtOnce) {
    GameConstants::SetgameMode(GameConstants::GAME_MODE::ARCADE);
    GameConstants::SetACTIVE_TOURNAMENT(true);
    GamePrefs::SetBool(GamePrefs::FIRST_TIME, false);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    // Saving here clears the pending changes, so the flag seen after the next write belongs to
    // that write alone.
    ASSERT_TRUE(Prefs::Save());

    GameConstants::SetgameMode(GameConstants::GAME_MODE::NORMAL);
    EXPECT_TRUE(Prefs::HasUnsavedChanges());
    // The mode change above is still pending; writing the coins has to save it along with the
    // counter.
    GameConstants::SetCOIN_COUNTER(8999);
    EXPECT_FALSE(Prefs::HasUnsavedChanges()) << "the coin write took every pending change to disk";
}

TEST(GameConstantsRandom, EveryReadDrawsAgainWithinItsRange) {
    engine::Random::InitState(20240607);
    std::set<float> torques;
    // Both extremes start outside or beyond the far end of 0.5 to 1.0, so the first draw replaces
    // them. In the same way, the -1 in previous can't match a first draw.
    float lowestDelay = 2.0f;
    float highestDelay = 0.0f;
    int repeats = 0;
    float previous = -1.0f;
    for (int i = 0; i < 20000; ++i) {
        const float delay = GameConstants::TIME_TO_LOADING_ADVERTINSING();
        ASSERT_GE(delay, 0.5f);
        ASSERT_LE(delay, 1.0f);
        lowestDelay = std::min(lowestDelay, delay);
        highestDelay = std::max(highestDelay, delay);
        // A value drawn once and then cached would give 19999 repeats here; fresh draws almost
        // never match their predecessor.
        if (delay == previous) ++repeats;
        previous = delay;

        const float torque = GameConstants::PUSH_FORCE_TORQUE_FOR_CUBE_TORNADO();
        ASSERT_EQ(torque, std::floor(torque)) << "a whole number";
        ASSERT_GE(torque, 200.0f);
        ASSERT_LT(torque, 300.0f) << "never reaches 300";
        torques.insert(torque);
    }
    // With 20000 draws over 100 whole numbers each is due about 200 times, so a missing one means
    // the range is wrong, not bad luck.
    EXPECT_EQ(torques.size(), 100u) << "every value from 200 to 299 occurs";
    EXPECT_LT(lowestDelay, 0.51f);
    EXPECT_GT(highestDelay, 0.99f);
    EXPECT_LT(repeats, 10);
}

TEST(GameConstantsRandom, OneSeedReplaysTheSameDraws) {
    engine::Random::InitState(7);
    // A braced list is evaluated left to right, so the order of the two draws is fixed, and the
    // checks below repeat it after reseeding.
    const float first[] = {GameConstants::TIME_TO_LOADING_ADVERTINSING(), GameConstants::PUSH_FORCE_TORQUE_FOR_CUBE_TORNADO()};
    engine::Random::InitState(7);
    EXPECT_EQ(GameConstants::TIME_TO_LOADING_ADVERTINSING(), first[0]);
    EXPECT_EQ(GameConstants::PUSH_FORCE_TORQUE_FOR_CUBE_TORNADO(), first[1]);
}

}  // namespace
