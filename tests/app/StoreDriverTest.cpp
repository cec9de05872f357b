// The power-up store through the automation driver of the real binary: a purchase with exactly
// enough coins and one a coin short, each followed at once by a kill -9 and a fresh start.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "VextorProcess.h"

namespace vextor::test {
namespace {

using nlohmann::json;

const char* const BUY_BOMB = "Canvas/StorePanel/Card/Content/BombOffer/BuyBombButton";

struct Outcome {
    int price = -1, amount = -1, coins = -1, bombs = -1;
    bool message = false;
};

// Sets the wallet to the bomb offer's price less `shortBy`, opens the store from the empty bomb
// button, buys the offer and is killed right after the click's answer; then what a fresh start
// of the game reads.
Outcome BuyAndCrash(int shortBy) {
    VextorProcess::TempFolder home;
    const std::string data = (home.path() / "data").string();
    const std::vector<std::string> args = {"--headless", "--drive", "--scene", "Main", "--data-dir", data, "--seed", "1"};
    Outcome outcome;
    {
        VextorProcess vextor(args, home.path());
        vextor.Send({{"cmd", "frames"}, {"count", 2}});
        const json offer = vextor.Send({{"cmd", "find"}, {"path", BUY_BOMB}});
        outcome.price = offer["object"]["components"]["ItemPurchase"].value("price", -1);
        outcome.amount = offer["object"]["components"]["ItemPurchase"].value("amount", -1);
        EXPECT_GT(outcome.price, 0) << offer.dump();
        for (const auto& [key, value] :
             {std::pair<const char*, int>{"coins", outcome.price - shortBy}, {"counter_bomb", 0}})
            EXPECT_EQ(vextor.Send({{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}})["ok"], true);
        EXPECT_EQ(vextor.Send({{"cmd", "click"}, {"path", "Canvas/BombButton"}})["ok"], true);
        vextor.Send({{"cmd", "frames"}, {"count", 1}});
        EXPECT_EQ(vextor.Send({{"cmd", "click"}, {"path", BUY_BOMB}})["ok"], true);
        const json message = vextor.Send({{"cmd", "find"}, {"path", "Canvas/StorePanel/Card/DialogueText"}});
        outcome.message = message["object"].value("active", false);
        vextor.Signal(SIGKILL);
        vextor.Finish();
    }
    VextorProcess again(args, home.path());
    outcome.coins = again.PrefsInt("coins");
    outcome.bombs = again.PrefsInt("counter_bomb");
    again.Finish();
    return outcome;
}

}  // namespace

TEST(StoreDriver, ExactlyThePriceBuysAndBothSurviveAKill) {
    const Outcome o = BuyAndCrash(0);
    EXPECT_EQ(o.coins, 0);
    EXPECT_EQ(o.bombs, o.amount);
    EXPECT_FALSE(o.message);
}

TEST(StoreDriver, OneCoinShortShowsTheMessageAndChangesNothing) {
    const Outcome o = BuyAndCrash(1);
    EXPECT_EQ(o.coins, o.price - 1);
    EXPECT_EQ(o.bombs, 0);
    EXPECT_TRUE(o.message);
}

}  // namespace vextor::test
