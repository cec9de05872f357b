/*
 * Pins down the static KestroTool functions that keep the player's coins, item stock, doubling
 * toggles, automatic play timer and shown-value flags. A typical test calls a function, then
 * compares its getter with the raw preference key, the events heard and the log. Checks for
 * unsaved changes prove that a call has written its result out by itself. Preferences, the timer
 * and the event manager are shared by the whole process, so the fixture sets them up and clears
 * them around each test.
 */
#include "game/progression/KestroTool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"

namespace {

using engine::Prefs;
using Zephyn::ClientEventType;

// Keeps event types in order of arrival, repeats included, so a test can count announcements. It
// also checks that each event comes without parameters.
class EventLog : public Zephyn::IClientEventListener {
public:
    void OnClientEventHandler(ClientEventType type, const Zephyn::EventParams& param) override {
        heard.push_back(type);
        EXPECT_TRUE(param.empty());
    }
    std::vector<ClientEventType> heard;
};

// A fresh installation's store, with an ear on the events the wallet and the timer publish.
class Wallet : public ::testing::Test {
protected:
    // Only two event types are subscribed, so an empty log means that neither of these was
    // published and says nothing about others. The timer is zeroed explicitly here and in
    // TearDown, so no test depends on a value left by another.
    void SetUp() override {
        Prefs::OpenInMemory();
        KestroTool::SetAUTOTIMER(0);
        for (auto type : {ClientEventType::RefeshCoin, ClientEventType::StartAutoAttack})
            Zephyn::EventManager::Instance().RegisterClientEventListener(type, &events);
    }
    // The event manager is a singleton that was given a pointer to the events member. The same two
    // types must be unregistered before the fixture is destroyed.
    void TearDown() override {
        for (auto type : {ClientEventType::RefeshCoin, ClientEventType::StartAutoAttack})
            Zephyn::EventManager::Instance().UnRegisterClientEventListener(type, &events);
        KestroTool::SetAUTOTIMER(0);
        Prefs::Close();
    }

    // The order is bombs, hearts, tornados; every expected list below relies on it.
    static std::vector<int> Stock() { return {KestroTool::GetBomb(), KestroTool::GetHearth(), KestroTool::GetTornado()}; }

    EventLog events;
};

// With no coin key stored the wallet reads 9000. FirstIn takes that default off again, giving 0,
// and leaves 100 under its own key to mark the grant as done.
TEST_F(Wallet, TheFirstLaunchStockLeavesAFreshInstallationWithNoCoins) {
    EXPECT_EQ(KestroTool::Coins(), 9000) << "the wallet's default";
    KestroTool::FirstIn();
    EXPECT_EQ(KestroTool::Coins(), 0);
    EXPECT_EQ(Stock(), (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(Prefs::GetInt("FirstIn"), 100);
    EXPECT_FALSE(Prefs::HasUnsavedChanges()) << "saved at once";

    // The coins alone could not reveal a repeated grant, since taking another 9000 off 0 is also
    // held at 0; the unchanged stock is the telling check.
    KestroTool::FirstIn();
    EXPECT_EQ(KestroTool::Coins(), 0);
    EXPECT_EQ(Stock(), (std::vector<int>{3, 3, 2})) << "granted once per installation";
}

TEST_F(Wallet, TheFirstLaunchStockSubtractsTheDefaultFromCoinsAlreadyCreditedButNeverGoesBelowZero) {
    for (const auto& [stored, after] : {std::pair{9050, 50}, std::pair{500, 0}, std::pair{0, 0}}) {
        // A new store for each row also drops the FirstIn mark; with it still set, the later rows
        // would get no grant. The result is the stored amount less 9000, held at 0: 9050 gives 50
        // and 500 gives 0.
        Prefs::OpenInMemory();
        Prefs::SetInt(GamePrefs::COINS, stored);
        KestroTool::FirstIn();
        EXPECT_EQ(KestroTool::Coins(), after) << stored;
        EXPECT_EQ(Stock(), (std::vector<int>{3, 3, 2})) << stored;
    }
}

// GetCoins adds its argument and returns the new balance, so a negative amount spends. From the
// default, 9000 - 9000 = 0, then 120, then 120 - 200 = -80, with one refresh event for each call.
TEST_F(Wallet, CoinsAreAddedSavedAnnouncedAndNeverBounded) {
    EXPECT_EQ(KestroTool::GetCoins(-9000), 0);
    EXPECT_EQ(KestroTool::GetCoins(120), 120);
    EXPECT_EQ(KestroTool::GetCoins(-200), -80) << "callers check the balance before they spend";
    EXPECT_EQ(Prefs::GetInt(GamePrefs::COINS), -80);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(events.heard, std::vector<ClientEventType>(3, ClientEventType::RefeshCoin));
    // The coin log line carries the amount of the change, whereas the stock log lines carry the
    // new count.
    EXPECT_TRUE(engine::Log::Contains("增加金币：-200"));
}

// Additions stop at both ends of the integer range: INT32_MAX - 5 plus 100 gives INT32_MAX, and
// INT32_MIN + 1 minus 3 gives INT32_MIN.
TEST_F(Wallet, CountsEditedToTheEdgeOfTheRangeDoNotWrapAround) {
    Prefs::SetInt(GamePrefs::COINS, INT32_MAX - 5);
    EXPECT_EQ(KestroTool::GetCoins(100), INT32_MAX);
    Prefs::SetInt(GamePrefs::COUNTER_BOMB, INT32_MIN + 1);
    KestroTool::AddBomb(-3);
    EXPECT_EQ(KestroTool::GetBomb(), INT32_MIN);
}

// Stock may go negative just as coins may: 1 - 2 leaves -1 tornado. The heart count is stored
// under "counter_heart", whatever the spelling of its functions.
TEST_F(Wallet, StockCountersAreSavedAndLoggedWithoutACoinOrTimerEvent) {
    KestroTool::AddBomb(2);
    KestroTool::AddHearth(5);
    KestroTool::AddTornado(1);
    KestroTool::AddHearth(-1);
    KestroTool::AddTornado(-2);
    EXPECT_EQ(Stock(), (std::vector<int>{2, 4, -1}));
    EXPECT_EQ(Prefs::GetInt("counter_heart"), 4);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_TRUE(events.heard.empty());
    EXPECT_TRUE(engine::Log::Contains("炸弹数量：2"));
    EXPECT_TRUE(engine::Log::Contains("爱心数量：4"));
    EXPECT_TRUE(engine::Log::Contains("龙卷风数量：-1"));
}

TEST_F(Wallet, DuringAGameTheSpawnersStockLabelsFollowEveryChange) {
    engine::Runtime rt;
    engine::Text& bomb = engine::GameObject::Create("bomb").AddComponent<engine::Text>("?");
    engine::Text& heart = engine::GameObject::Create("heart").AddComponent<engine::Text>("?");
    engine::Text& tornado = engine::GameObject::Create("tornado").AddComponent<engine::Text>("?");
    CubeSpawnController& spawner = engine::GameObject::Create("spawner").AddComponent<CubeSpawnController>();
    spawner.counterTextBomb = &bomb;
    spawner.counterTextHearth = &heart;
    spawner.counterTextTornado = &tornado;

    KestroTool::AddBomb(1);
    EXPECT_EQ(bomb.text, "?") << "no game without a gameplay driver";

    engine::GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
    // A change to one item rewrites all three labels, which is how the bomb added before the
    // driver existed now appears as 1.
    KestroTool::AddHearth(2);
    EXPECT_EQ(bomb.text, "1");
    EXPECT_EQ(heart.text, "2");
    EXPECT_EQ(tornado.text, "0");
    Prefs::SetInt(GamePrefs::COUNTER_TORNADO, 7);  // the store writes the key directly
    // Changing the coins re-reads the stock too, so a count written straight to the store shows up
    // with the next wallet change.
    KestroTool::GetCoins(10);
    EXPECT_EQ(tornado.text, "7");
}

// Asking is not free of effects: each call counts as a showing, so a caller should ask once per
// showing. The sign toggle is off for one call and the coin toggle for two.
TEST_F(Wallet, TheDoublingTogglesStartOnOnlyAfterTheirFirstShowings) {
    std::vector<bool> sign, coin;
    for (int i = 0; i < 4; ++i) sign.push_back(KestroTool::CanToggleSign());
    for (int i = 0; i < 4; ++i) coin.push_back(KestroTool::CanToggleCoin());
    EXPECT_EQ(sign, (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(coin, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Prefs::GetInt("ToggleSign"), 100);
    EXPECT_EQ(Prefs::GetInt("ToggleCoin"), 2) << "counted up to 2 only";
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

// Each SetAutoTimer call adds 600 and publishes one event, so seven calls make 4200. The read cuts
// that to 3600 and keeps the cut value; the eighth call starts from there. SetAUTOTIMER replaces
// the value instead of adding.
TEST_F(Wallet, TheAutomaticPlayTimerReadsAtMostAnHour) {
    EXPECT_EQ(KestroTool::AUTOTIMER(), 0);
    for (int i = 0; i < 7; ++i) KestroTool::SetAutoTimer();
    EXPECT_EQ(events.heard, std::vector<ClientEventType>(7, ClientEventType::StartAutoAttack));
    EXPECT_EQ(KestroTool::AUTOTIMER(), 3600);
    KestroTool::SetAutoTimer();
    EXPECT_EQ(KestroTool::AUTOTIMER(), 3600) << "4200 was clamped by the read before";
    KestroTool::SetAUTOTIMER(90);
    EXPECT_EQ(KestroTool::AUTOTIMER(), 90);
}

TEST_F(Wallet, EachNewValueIsShownOncePerGameAndTheCheeseSkinStays) {
    const struct {
        int value;
        bool (*is)();
        void (*set)();
    } flags[] = {
        {32, KestroTool::IsUnlockAchievement32, KestroTool::UnLockAchievement32},
        {64, KestroTool::IsUnlockAchievement64, KestroTool::UnLockAchievement64},
        {128, KestroTool::IsUnlockAchievement128, KestroTool::UnLockAchievement128},
        {256, KestroTool::IsUnlockAchievement256, KestroTool::UnLockAchievement256},
        {512, KestroTool::IsUnlockAchievement512, KestroTool::UnLockAchievement512},
        {1024, KestroTool::IsUnlockAchievement1024, KestroTool::UnLockAchievement1024},
        {2048, KestroTool::IsUnlockAchievement2048, KestroTool::UnLockAchievement2048},
    };
    // The rows must stay in ascending order. The skin flag is sticky, so it is off for 32 and 64,
    // is set by 128 and remains on for the later rows, which is what the comparison with 128
    // expects.
    for (const auto& f : flags) {
        const std::string key = "Achievement_" + std::to_string(f.value);
        EXPECT_EQ(KestroTool::AchievementKey(f.value), key);
        EXPECT_FALSE(f.is()) << key;
        f.set();
        EXPECT_TRUE(f.is()) << key;
        EXPECT_EQ(Prefs::GetInt(key), 1000);
        EXPECT_FALSE(Prefs::HasUnsavedChanges()) << key;
        EXPECT_EQ(GamePrefs::GetBool(GamePrefs::CHEESE_SKIN, 0), f.value >= 128) << "only 128 unlocks the skin";
    }
    Prefs::SetInt("Achievement_64", 7);
    EXPECT_TRUE(KestroTool::IsUnlockAchievement64()) << "any non-zero value counts as shown";

    // The reset clears the seven per-game flags, including the 7 written by hand, but leaves the
    // skin, which is kept between games.
    KestroTool::ResetAchievement();
    for (const auto& f : flags) EXPECT_FALSE(f.is()) << f.value;
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_TRUE(GamePrefs::GetBool(GamePrefs::CHEESE_SKIN, 0));

    // Values without a flag yield a null key, even powers of two such as 16 and 4096, so a caller
    // must test the result before using it as text.
    for (int value : {2, 16, 4096, 0, -32}) EXPECT_EQ(KestroTool::AchievementKey(value), nullptr) << value;
}

}  // namespace
