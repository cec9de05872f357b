// The skin gallery "Skins" as the game builds it: the rows of the shipped skin table, buying with
// coins, the way back to "Start", and a bought skin dressing the next game's cubes.
#include "game/frontend/SkinManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/store/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/CSVReader.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/play/CubeSpawnController.h"
#include "game/ui/UiTexts.h"

namespace {

using engine::GameObject;
using engine::Prefs;

const char* const ROWS = "Canvas/Scroll/Content/Row_";

class SkinGallery : public vextor_test::FrontendSceneFixture {
protected:
    // Looks a row up by its key in the table the game itself reads, so prices are never repeated
    // here. An unknown key records a failure and returns an empty row, because ASSERT cannot be
    // used in a function that returns a value.
    static SkinCube Skin(const std::string& key) {
        for (const SkinCube& row : CSVReader::Instance().Read())
            if (row.cube == key) return row;
        ADD_FAILURE() << "no skin " << key;
        return {};
    }
    // The balance must be in place before the scene loads. Saving it first leaves nothing pending,
    // so a later check for unsaved changes speaks only of what happened afterwards.
    void Open(int coins) {
        Prefs::SetInt(GamePrefs::COINS, coins);
        Prefs::Save();
        Load("Skins");
        Frames(1);
    }
    std::string Row(const std::string& key, const std::string& child) { return ROWS + key + "/" + child; }
    // Looked up anew on each call, since loading a scene replaces the object.
    SkinManager& Manager() { return *Object("SkinManager").GetComponent<SkinManager>(); }
};

TEST_F(SkinGallery, ListsEveryRowOfTheTableWithItsNamePriceAndWhatCanBeBought) {
    Open(0);
    const std::vector<SkinCube> table = CSVReader::Instance().Read();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(TextOf("Canvas/CoinCounter/CoinText"), "0");
    for (const SkinCube& skin : table) {
        SCOPED_TRACE(skin.cube);
        EXPECT_FALSE(TextOf(Row(skin.cube, "Name")).empty()) << "the name table knows " << skin.nameCube;
        EXPECT_EQ(TextOf(Row(skin.cube, "Price")), std::to_string(skin.price));
        // With nothing owned, a row can be bought exactly when it has no note; a note such as the
        // one on cheese names another way to unlock it.
        EXPECT_EQ(Shown(Row(skin.cube, "BuyButton")), skin.description.empty());
    }
    EXPECT_EQ(TextOf(Row("cheese", "Description")), "达到128解锁！！！");
    // Each row's preview cube wears its own skin's look, so no two rows look alike.
    auto look = [&](const SkinCube& skin) {
        const GameObject& mesh = Object("SkinCamera_" + skin.cube + "/Cube/Mesh_" + std::to_string(skin.type));
        EXPECT_TRUE(mesh.activeInHierarchy()) << "the mesh its type picks";
        return mesh.GetComponent<engine::MeshRenderer>()->sharedMaterial;
    };
    // Starting j at i + 1 compares each pair once and never a row with itself.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            const engine::MaterialPtr a = look(table[i]), b = look(table[j]);
            ASSERT_TRUE(a && b) << table[i].cube << " and " << table[j].cube;
            const engine::Color ca = a->color, cb = b->color;
            // Two looks count as equal only if red, green, blue and pattern all match, so skins
            // may share a colour if their patterns differ.
            EXPECT_FALSE(ca.r == cb.r && ca.g == cb.g && ca.b == cb.b && a->pattern == b->pattern)
                << table[i].cube << " and " << table[j].cube;
        }
    EXPECT_FALSE(Shown("Canvas/MessagePanel"));
}

TEST_F(SkinGallery, AnOwnedSkinShowsItIsUnlockedAndCannotBeBoughtWhateverItsNote) {
    // One skin that carries an unlock note and one that is sold for coins, so both kinds of row
    // are seen in the owned state.
    for (const char* key : {"cheese", "sushi"}) {
        SCOPED_TRACE(key);
        // Gives each key a fresh fixture. The framework also runs its own SetUp before and
        // TearDown after the body, so the base fixture must bear two of each in a row.
        SetUp();
        Prefs::SetInt(key, 1);
        // Far from poor, so a hidden buy button cannot be put down to a lack of coins.
        Open(100000);
        EXPECT_EQ(TextOf(Row(key, "Description")), UiTexts::Get(SkinManager::OWNED));
        EXPECT_FALSE(Shown(Row(key, "BuyButton")));
        TearDown();
    }
}

TEST_F(SkinGallery, ExactlyThePriceBuysTheSkinAndSavesTheSkinWithTheNewBalance) {
    const SkinCube sushi = Skin("sushi");
    // A free skin would leave no balance to count down, and the midway check below would have no
    // room between 0 and the price.
    ASSERT_GT(sushi.price, 0);
    Open(sushi.price);
    ASSERT_TRUE(Click(Row("sushi", "BuyButton")));
    EXPECT_EQ(Prefs::GetInt("sushi", 0), 1);
    EXPECT_EQ(GameConstants::COIN_COUNTER(), 0);
    EXPECT_FALSE(Prefs::HasUnsavedChanges()) << "the skin and the coins are saved at once";
    EXPECT_EQ(TextOf(Row("sushi", "Description")), UiTexts::Get(SkinManager::JUST_BOUGHT));
    EXPECT_FALSE(Shown(Row("sushi", "BuyButton")));
    EXPECT_FALSE(Shown("Canvas/MessagePanel"));

    // The balance counts down from the old one and ends on the new one.
    Seconds(Manager().lerpTime / 2.0);
    const int midway = std::stoi(TextOf("Canvas/CoinCounter/CoinText"));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, sushi.price);
    // Together with the half above, this makes one and a half times the count-down, so it has
    // ended.
    Seconds(Manager().lerpTime);
    EXPECT_EQ(TextOf("Canvas/CoinCounter/CoinText"), "0");
}

TEST_F(SkinGallery, OneCoinShortShowsTheMessageAndChangesNothing) {
    const SkinCube sushi = Skin("sushi");
    // With the exact-price test this fixes the boundary: a balance equal to the price buys, one
    // coin less does not.
    Open(sushi.price - 1);
    ASSERT_TRUE(Click(Row("sushi", "BuyButton")));
    EXPECT_EQ(Prefs::GetInt("sushi", 0), 0);
    EXPECT_EQ(GameConstants::COIN_COUNTER(), sushi.price - 1);
    EXPECT_TRUE(Shown("Canvas/MessagePanel"));
    EXPECT_EQ(TextOf("Canvas/MessagePanel/MessageText"), "金币不够！");
    EXPECT_TRUE(Shown(Row("sushi", "BuyButton")));
    // Gives a wrongly started count-down time to show; the label must still read the full balance.
    Seconds(1.0);
    EXPECT_EQ(TextOf("Canvas/CoinCounter/CoinText"), std::to_string(sushi.price - 1));
}

TEST_F(SkinGallery, TheNotEnoughCoinsLineGoesTwoSecondsAfterTheLatestTry) {
    const SkinCube sushi = Skin("sushi");
    Open(sushi.price - 1);
    ASSERT_TRUE(Click(Row("sushi", "BuyButton")));
    Seconds(1.5);
    EXPECT_TRUE(Shown("Canvas/MessagePanel"));
    // A second try restarts the time: the line stays two seconds after it.
    ASSERT_TRUE(Click(Row("sushi", "BuyButton")));
    // Now 3.3 seconds after the first try but only 1.8 after the second. A timer still running
    // from the first would have hidden the line at 2.0; the next 0.3 brings it to 2.1 after the
    // second.
    Seconds(1.8);
    EXPECT_TRUE(Shown("Canvas/MessagePanel"));
    Seconds(0.3);
    EXPECT_FALSE(Shown("Canvas/MessagePanel"));
    // And it comes back for the next try.
    ASSERT_TRUE(Click(Row("cookie", "BuyButton")));
    // Relies on cookie costing more than the balance, which is one coin below the price of sushi.
    EXPECT_TRUE(Shown("Canvas/MessagePanel"));
}

TEST_F(SkinGallery, ThePuzzleSkinIsNamedAsAJigsawPiece) {
    Open(0);
    EXPECT_EQ(TextOf(Row("puzzle", "Name")), "拼图块");
}

TEST_F(SkinGallery, TheBackButtonReturnsToStart) {
    Open(0);
    ASSERT_TRUE(Click("Canvas/BackButton"));
    EXPECT_TRUE(RunUntilScene("Start", 0.5));
}

TEST_F(SkinGallery, ABoughtSkinDressesTheNextGamesCubesOfItsValue) {
    const SkinCube jelly = Skin("jelly");
    Open(jelly.price);
    ASSERT_TRUE(Click(Row("jelly", "BuyButton")));
    Load("Main");
    Frames(1);
    ASSERT_NE(CubeSpawnController::instance, nullptr);
    // Skins are looked up by the value of the cube they dress, not by name. The purchase reaches
    // the new scene through the stored preferences.
    const std::optional<ElementSkin> worn = CubeSpawnController::instance->GetSkin(jelly.valueCube);
    // Stops the test before the optional and its material are dereferenced below.
    ASSERT_TRUE(worn.has_value());
    ASSERT_NE(worn->material, nullptr);
    EXPECT_EQ(worn->material->name, "Skins/jelly");
    EXPECT_EQ(worn->type, jelly.type);
    // Needs sushi to dress a different cube value from jelly, otherwise the bought skin would be
    // found here.
    EXPECT_FALSE(CubeSpawnController::instance->GetSkin(Skin("sushi").valueCube).has_value())
        << "a skin not bought dresses nothing";
}

}  // namespace

namespace {

// A second purchase while the balance still counts down starts again from the balance left by the
// first and ends on the balance left by both.
TEST_F(SkinGallery, ASecondPurchaseDuringTheCountDownEndsOnTheBalanceLeftByBoth) {
    const SkinCube sushi = Skin("sushi"), cookie = Skin("cookie");
    // With prices S and C the balance runs from S + C + 5 to C + 5 after the first purchase and to
    // 5 after the second. The spare 5 keeps the final value apart from an empty counter.
    Open(sushi.price + cookie.price + 5);
    ASSERT_TRUE(Click(Row("sushi", "BuyButton")));
    // Only a third of the count-down has passed, so the second purchase arrives while the label is
    // still moving.
    Seconds(Manager().lerpTime / 3.0);
    ASSERT_TRUE(Click(Row("cookie", "BuyButton")));
    Frames(1);
    // One frame later the label may not exceed C + 5. Had the first count-down simply gone on, it
    // would still be above that.
    EXPECT_LE(std::stoi(TextOf("Canvas/CoinCounter/CoinText")), cookie.price + 5);
    Seconds(Manager().lerpTime);
    EXPECT_EQ(TextOf("Canvas/CoinCounter/CoinText"), "5");
    EXPECT_EQ(GameConstants::COIN_COUNTER(), 5);
    // Each flag is 1 when owned, so the sum of 2 means both purchases were stored.
    EXPECT_EQ(Prefs::GetInt("sushi", 0) + Prefs::GetInt("cookie", 0), 2);
}

}  // namespace
