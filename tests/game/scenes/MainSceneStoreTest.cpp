// The power-up store of the gameplay scene "Main", bought from through its buttons.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <string>

#include "MainSceneFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/ItemPurchase.h"
#include "game/frontend/StoreManager.h"
#include "game/frontend/UICoin.h"
#include "game/scenes/SettingManager.h"

using vextor_test::MainSceneFixture;

namespace {

// These three tables are indexed by the item number of an offer: 0 is the bomb, 1 the heart, 2 the
// tornado. Keep them in the same order, because the tests use one index for the pref key, the
// badge path and the store paths together.
const char* const STOCKS[] = {GamePrefs::COUNTER_BOMB, GamePrefs::COUNTER_HEARTH, GamePrefs::COUNTER_TORNADO};
const char* const BADGES[] = {"Canvas/BombButton/Badge/Counter", "Canvas/HeartButton/Badge/Counter",
                              "Canvas/TornadoButton/Badge/Counter"};
// "All" is the combined offer, item 3. It has no entry in STOCKS or BADGES, so loops over stocks
// must stop at 3, while Offer(3) is a valid path.
const char* const KINDS[] = {"Bomb", "Heart", "Tornado", "All"};

// What a crash right now would leave: the store's files as they are on disk, opened afresh. (The
// game holds its store exclusively, so the files are read from a copy.)
std::optional<int> OnDisk(const std::filesystem::path& file, const char* key) {
    const std::filesystem::path copy = file.string() + ".crash";
    // One test calls this several times for the same file. copy_file fails on an existing target,
    // and a log left from an earlier call would be paired with the new copy.
    std::filesystem::remove(copy);
    std::filesystem::remove(copy.string() + "-wal");
    std::filesystem::copy_file(file, copy);
    // Committed rows may still be in the write-ahead log and not yet in the main file. SQLite
    // finds the log by the database's name plus "-wal", so the copy has to follow the same naming.
    if (std::filesystem::exists(file.string() + "-wal"))
        std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal");
    sqlite3* db = nullptr;
    std::optional<int> value;
    // Without the CREATE flag a missing copy is an error instead of a new, empty database.
    if (sqlite3_open_v2(copy.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
            // A key with no row leaves the value empty, which is distinct from a stored 0.
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        // The statement goes before the connection, since sqlite3_close refuses to close while a
        // statement is open. Both calls accept null, so failed steps above can fall through to
        // here.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

// Common ground for the store tests: a scene without opening patterns, a way to open the panel as
// a player does, and helpers that turn an item number into object paths.
class MainSceneStore : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        data.patterns.clear();
    }
    void TearDown() override {
        // The flag is static and outlives the scene; left set, it would give later tests the
        // developer's coins.
        SettingManager::developerRequested = false;
        MainSceneFixture::TearDown();
    }

    // Opens the store as play does: a power-up asked for with an empty stock.
    void LoadAndOpen() {
        // With a bomb in stock the same press would spend it instead of opening the store. The
        // assertions here leave only this helper on failure, not the calling test.
        engine::Prefs::SetInt(GamePrefs::COUNTER_BOMB, 0);
        Load();
        Frames(1);
        ASSERT_TRUE(engine::UI::ClickPath("Canvas/BombButton"));
        Frames(1);
        ASSERT_TRUE(Object("Canvas/StorePanel")->activeSelf());
    }
    std::string Text(const std::string& path) const {
        engine::GameObject* o = Object(path);
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "<none>";
    }
    static std::string Offer(int item) {
        // For item 1 this gives "Canvas/StorePanel/Card/Content/HeartOffer/BuyHeartButton".
        return std::string("Canvas/StorePanel/Card/Content/") + KINDS[item] + "Offer/Buy" + KINDS[item] + "Button";
    }
    static std::string StockLabel(int item) {
        return std::string("Canvas/StorePanel/Card/Content/") + KINDS[item] + "Offer/Stock";
    }
    // Active in hierarchy is also false while the panel itself is closed, so a "no message" check
    // means something only with the store open.
    bool MessageShown() const { return Object("Canvas/StorePanel/Card/DialogueText")->activeInHierarchy(); }
};

TEST_F(MainSceneStore, TheSceneDataOffersEveryKindWithItsAmountAndPrice) {
    ASSERT_EQ(data.storeOffers.size(), 4u);
    LoadAndOpen();
    for (const MainSceneData::StoreOffer& offer : data.storeOffers) {
        // The button is looked up by the offer's item, not by its place in the list, so the data
        // may list the offers in any order.
        engine::GameObject* button = Object(Offer(offer.item));
        ASSERT_NE(button, nullptr) << KINDS[offer.item];
        const ItemPurchase* purchase = button->GetComponent<ItemPurchase>();
        ASSERT_NE(purchase, nullptr);
        EXPECT_EQ(static_cast<int>(purchase->item), offer.item);
        EXPECT_EQ(purchase->amount, offer.amount);
        EXPECT_EQ(purchase->price, offer.price);
        EXPECT_EQ(Text(Offer(offer.item) + "/Text"), std::to_string(offer.price));
    }
    EXPECT_FALSE(MessageShown());
}

// A modal panel: no button of the gameplay screen draws over it or takes its touches.
TEST_F(MainSceneStore, ThePanelLiesOverEveryButtonOfTheScreen) {
    LoadAndOpen();
    const auto& children = Object("Canvas")->transform().children();
    // The child count stands for "not found"; the assertion after the loop catches it.
    std::size_t store = children.size();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (&children[i]->gameObject() == Object("Canvas/StorePanel")) store = i;
    ASSERT_LT(store, children.size());
    // Later siblings are drawn on top, so the children after the panel are the ones that must
    // carry no button.
    for (std::size_t i = store + 1; i < children.size(); ++i)
        EXPECT_EQ(children[i]->gameObject().GetComponent<engine::Button>(), nullptr) << children[i]->gameObject().name;
}

// Each offer bought with exactly its price: the balance reaches 0, each stock concerned grows by
// the amount (all three for the combined offer, which is paid once), and every label shows it.
TEST_F(MainSceneStore, EachOfferBoughtWithExactlyItsPrice) {
    for (const MainSceneData::StoreOffer& offer : data.storeOffers) {
        SCOPED_TRACE(KINDS[offer.item]);
        SetUp();
        // A database per offer keeps the balances, and the copies OnDisk makes, apart from one
        // another.
        const std::filesystem::path file = dataFolder / (std::string(KINDS[offer.item]) + ".db");
        ASSERT_TRUE(engine::Prefs::Open(file));
        // Three different starting stocks make a credit to the wrong one visible. A combined offer
        // of 2 would give 2, 4 and 7. The first is 0 because LoadAndOpen empties the bomb stock.
        const int before[] = {0, 2, 5};
        LoadAndOpen();
        // These are set after the scene has loaded, so the badges and stock labels have to follow
        // a change made while they are on screen.
        engine::Prefs::SetInt(GamePrefs::COUNTER_HEARTH, before[1]);
        engine::Prefs::SetInt(GamePrefs::COUNTER_TORNADO, before[2]);
        GameConstants::SetCOIN_COUNTER(offer.price);

        ASSERT_TRUE(engine::UI::ClickPath(Offer(offer.item)));
        Frames(1);

        EXPECT_EQ(GameConstants::COIN_COUNTER(), 0);
        // An empty optional does not equal 0, so this also demands that the balance was really
        // written. The stocks below count a missing row as 0.
        EXPECT_EQ(OnDisk(file, GamePrefs::COINS), 0);
        for (int i = 0; i < 3; ++i) {
            // A heart offer (item 1) credits only i = 1; item 3 credits all three.
            const bool credited = offer.item == 3 || offer.item == i;
            const int expected = before[i] + (credited ? offer.amount : 0);
            EXPECT_EQ(engine::Prefs::GetInt(STOCKS[i], -1), expected) << STOCKS[i];
            EXPECT_EQ(OnDisk(file, STOCKS[i]).value_or(0), expected) << STOCKS[i];
            EXPECT_EQ(Text(BADGES[i]), std::to_string(expected)) << BADGES[i];
            EXPECT_EQ(Text(StockLabel(i)), std::to_string(expected)) << StockLabel(i);
        }
        EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());
        EXPECT_EQ(Text("Canvas/StorePanel/Card/Content/CoinText"), "0");
        EXPECT_EQ(Text("Canvas/CoinCounter/CoinCounterText"), "0");
        EXPECT_FALSE(MessageShown());
        TearDown();
    }
}

TEST_F(MainSceneStore, OneCoinTooFewChangesNothingAndShowsTheMessage) {
    for (const MainSceneData::StoreOffer& offer : data.storeOffers) {
        SCOPED_TRACE(KINDS[offer.item]);
        SetUp();
        LoadAndOpen();
        // The bomb stock is 0 so that the bomb button can reopen the store further down.
        const int stock[] = {0, 1, 4};
        for (int i = 0; i < 3; ++i) engine::Prefs::SetInt(STOCKS[i], stock[i]);
        // The nearest balance that must still be refused: for a price of 300 it is 299.
        GameConstants::SetCOIN_COUNTER(offer.price - 1);

        ASSERT_TRUE(engine::UI::ClickPath(Offer(offer.item)));
        Frames(1);

        EXPECT_EQ(GameConstants::COIN_COUNTER(), offer.price - 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(engine::Prefs::GetInt(STOCKS[i], -1), stock[i]) << STOCKS[i];
        ASSERT_TRUE(MessageShown());
        EXPECT_EQ(Text("Canvas/StorePanel/Card/DialogueText"), "金币不够！");

        // Reopened, the store starts without the old message.
        ASSERT_TRUE(engine::UI::ClickPath("Canvas/StorePanel/Card/CloseButton"));
        Frames(1);
        ASSERT_TRUE(engine::UI::ClickPath("Canvas/BombButton"));
        Frames(1);
        EXPECT_FALSE(MessageShown());
        TearDown();
    }
}

TEST_F(MainSceneStore, TheCombinedOfferIsPaidOnce) {
    // Item 3, amount 2, price 300. Paid once, 1000 coins become 700; paid per kind, they would
    // drop to 100.
    data.storeOffers = {{3, 2, 300}};
    LoadAndOpen();
    GameConstants::SetCOIN_COUNTER(1000);
    ASSERT_TRUE(engine::UI::ClickPath(Offer(3)));
    // No frame runs in between: the purchase has to be complete when the click returns.
    EXPECT_EQ(GameConstants::COIN_COUNTER(), 700);
    for (const char* key : STOCKS) EXPECT_EQ(engine::Prefs::GetInt(key, -1), 2) << key;
}

// A wallet label elsewhere on the screen follows the purchase instead of showing the old balance.
TEST_F(MainSceneStore, OtherCoinLabelsFollowThePurchase) {
    LoadAndOpen();
    GameConstants::SetCOIN_COUNTER(1000);
    engine::GameObject& wallet = engine::UI::CreateRect("Wallet", Object("Canvas")->transform());
    wallet.AddComponent<engine::Text>();
    wallet.AddComponent<UICoin>();
    Frames(1);
    ASSERT_EQ(wallet.GetComponent<engine::Text>()->text, "1000");
    ASSERT_TRUE(engine::UI::ClickPath(Offer(0)));
    // Read straight after the click, so the label must be updated by the purchase itself and not
    // by a later frame.
    EXPECT_EQ(wallet.GetComponent<engine::Text>()->text, std::to_string(1000 - data.storeOffers[0].price));
}

// The space key's free coins are a developer's aid: nothing in a player's run.
TEST_F(MainSceneStore, SpaceKeyGivesCoinsOnlyToADeveloper) {
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        SetUp();
        SettingManager::developerRequested = developer;
        LoadAndOpen();
        GameConstants::SetCOIN_COUNTER(10);
        engine::Input::QueueKey(engine::KeyCode::Space);
        Frames(2);
        EXPECT_EQ(GameConstants::COIN_COUNTER(), developer ? 10 + StoreManager::DEVELOPER_COINS : 10);
        if (developer) {
            // The literal is 10 + 5000 and so pins DEVELOPER_COINS; a change to the constant has
            // to be made here too.
            EXPECT_EQ(Text("Canvas/StorePanel/Card/Content/CoinText"), "5010");
        }
        TearDown();
    }
}

TEST(MainSceneDataStore, OffersThatMakeNoSenseAreSkipped) {
    const MainSceneData data = MainSceneData::Parse(R"({"store": [
        {"item": "heart", "amount": 2, "price": 150},
        {"item": "rocket", "amount": 1, "price": 10},
        {"item": "bomb", "amount": 0, "price": 10},
        {"item": "bomb", "amount": 1, "price": -5},
        {"item": "bomb", "amount": 1.5, "price": 10},
        {"item": "all"},
        "bomb"
    ]})", "test");
    // Only the heart survives. The others fail on an unknown item, a zero amount, a negative
    // price, a fractional amount, missing numbers, and an entry that is no object.
    ASSERT_EQ(data.storeOffers.size(), 1u);
    EXPECT_EQ(data.storeOffers[0].item, 1);
    EXPECT_EQ(data.storeOffers[0].amount, 2);
    EXPECT_EQ(data.storeOffers[0].price, 150);
    // Nothing usable: the built-in offers.
    EXPECT_EQ(MainSceneData::Parse(R"({"store": [{"item": "x"}]})", "test").storeOffers.size(), 4u);
}
