// The skin gallery through the automation driver of the real binary: buying a skin with exactly
// enough coins and with one coin short, each followed at once by a kill -9 and a fresh start.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <set>
#include <string>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

const char* const ROW = "Canvas/Scroll/Content/Row_sushi/";

struct Outcome {
    int price = -1, coins = -1, owned = -1;
    bool message = false;
};

// Opens the gallery with the wallet at the sushi skin's price less `shortBy`, clicks its buy button
// and is killed right after the click's answer; then what a fresh start of the game reads.
Outcome BuyAndCrash(int shortBy) {
    VextorProcess::TempFolder home;
    const std::string data = (home.path() / "data").string();
    const std::vector<std::string> args = {"--headless", "--drive", "--scene", "Skins", "--data-dir", data};
    Outcome outcome;
    {
        VextorProcess vextor(args, home.path());
        vextor.Send({{"cmd", "frames"}, {"count", 1}});
        const json price = vextor.Send({{"cmd", "find"}, {"path", std::string(ROW) + "Price"}});
        outcome.price = std::stoi(price["object"]["components"]["Text"].value("text", "-1"));
        EXPECT_GT(outcome.price, 0) << price.dump();
        EXPECT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", "coins"}, {"type", "int"}, {"value", outcome.price - shortBy}})["ok"],
                  true);
        EXPECT_EQ(vextor.Send({{"cmd", "click"}, {"path", std::string(ROW) + "BuyButton"}})["ok"], true);
        const json message = vextor.Send({{"cmd", "find"}, {"path", "Canvas/MessagePanel"}});
        outcome.message = message["object"].value("active", false);
        vextor.Signal(SIGKILL);
        vextor.Finish();
    }
    VextorProcess again(args, home.path());
    outcome.coins = again.PrefsInt("coins");
    outcome.owned = again.PrefsInt("sushi");
    again.Finish();
    return outcome;
}

}  // namespace

TEST(SkinGalleryDriver, ExactlyThePriceBuysAndBothSurviveAKill) {
    const Outcome o = BuyAndCrash(0);
    EXPECT_EQ(o.coins, 0);
    EXPECT_EQ(o.owned, 1);
    EXPECT_FALSE(o.message);
}

TEST(SkinGalleryDriver, OneCoinShortShowsTheMessageAndChangesNothing) {
    const Outcome o = BuyAndCrash(1);
    EXPECT_EQ(o.coins, o.price - 1);
    EXPECT_EQ(o.owned, 0);
    EXPECT_TRUE(o.message);
}

// What an automation sees of the previews: each row's picture names the texture its own rig's
// camera draws into, and the rig's cube turns.
TEST(SkinGalleryDriver, EachPreviewShowsTheTextureOfItsOwnRigsCamera) {
    VextorProcess::TempFolder home;
    VextorProcess vextor({"--headless", "--drive", "--scene", "Skins", "--data-dir", (home.path() / "data").string()},
                         home.path());
    vextor.Send({{"cmd", "frames"}, {"count", 2}});
    std::set<std::uint64_t> ids;
    for (const char* key : {"cheese", "sushi", "puzzle"}) {
        SCOPED_TRACE(key);
        const json picture = vextor.Send({{"cmd", "find"}, {"path", std::string("Canvas/Scroll/Content/Row_") + key + "/Preview"}});
        const json camera = vextor.Send({{"cmd", "find"}, {"path", std::string("SkinCamera_") + key + "/Camera"}});
        ASSERT_EQ(picture["ok"], true) << picture.dump();
        ASSERT_EQ(camera["ok"], true) << camera.dump();
        const json& shown = picture["object"]["components"]["RawImage"]["texture"];
        const json& target = camera["object"]["components"]["Camera"]["targetTexture"];
        ASSERT_TRUE(shown.is_object()) << picture.dump();
        EXPECT_EQ(shown, target);
        EXPECT_TRUE(ids.insert(shown["id"].get<std::uint64_t>()).second) << "a texture of its own";
    }
    const auto angle = [&] {
        return vextor.Send({{"cmd", "find"}, {"path", "SkinCamera_sushi"}})["object"]["components"]["SkinCamera"]["angle"].get<float>();
    };
    const float before = angle();
    vextor.Send({{"cmd", "frames"}, {"count", 30}});
    EXPECT_GT(angle(), before);
    EXPECT_EQ(vextor.Finish().exitCode, 0);
}

}  // namespace vextor::test
