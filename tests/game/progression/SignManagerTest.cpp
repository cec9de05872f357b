/*
 * Tests the daily sign-in reward, first the reading of stored date texts on its own and then the
 * panel in the start scene, driven by clicks and a set clock. StartOn imitates a restart on a
 * given day, the panel is opened by its prompt or by its button, and a claim changes the wallet
 * and the stored progress. "SignNum" holds the place in the seven-day cycle and "lastDay" the
 * moment of the last claim. Both survive the restarts within a test, which lets one test span many
 * days.
 */
#include "game/progression/SignManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GamePrefs.h"
#include "game/host/SDKManager.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/progression/KestroTool.h"
#include "game/progression/SignItem.h"

namespace {

using engine::DateTime;
using engine::Prefs;

const std::string PANEL = "Canvas/SignPanel";
const std::string CARD = PANEL + "/Card/";

// The rows with AM or PM put the month first, while 25/12/2026 puts the day first. An afternoon
// mark, PM or 下午, turns 3 into 15, and 12 AM becomes 0. Hour 13 with PM, 30 February and a date
// without a time are refused, not adjusted.
TEST(SignInDates, StoredTextsOfEveryFormReadBack) {
    const struct {
        const char* text;
        const char* read;  // "" when it does not read as a date
    } cases[] = {
        {"2027-01-05T15:04:05", "2027-01-05T15:04:05"},
        {"2027/1/5 15:04:05", "2027-01-05T15:04:05"},
        {"2027-1-5 7:04:05", "2027-01-05T07:04:05"},
        {"1/5/2027 3:04:05 PM", "2027-01-05T15:04:05"},
        {"1/5/2027 12:04:05 AM", "2027-01-05T00:04:05"},
        {"25/12/2026 15:04:05", "2026-12-25T15:04:05"},
        {"05.01.2027 15:04:05", "2027-01-05T15:04:05"},
        {"2027/1/5 下午 3:04:05", "2027-01-05T15:04:05"},
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"2027/2/30 10:00:00", ""},
        {"1/5/2027 13:04:05 PM", ""},
        {"yesterday", ""},
        {"", ""},
        {"2027/1/5", ""},
    };
    for (const auto& c : cases) {
        std::optional<DateTime> d = SignManager::ParseStoredDate(c.text);
        EXPECT_EQ(d ? d->ToString() : "", c.read) << c.text;
    }
    // The key joins year, month and day without padding: 2027, 1, 11 and 2027, 11, 1 both become
    // 2027111.
    EXPECT_EQ(SignManager::DayKey({2027, 1, 11}), "2027111");
    EXPECT_EQ(SignManager::DayKey({2027, 11, 1}), "2027111") << "the stored key keeps its old, ambiguous form";
}

class SignIn : public vextor_test::FrontendSceneFixture {
protected:
    // A new start of the application on `day` at 09:00, through the start scene.
    void StartOn(const char* day) {
        // This static flag outlives a scene load, so it has to be cleared to imitate a new
        // process. A test that means to stay in the same run calls Load directly instead.
        KestroTool::IsSign = false;
        SetClock((std::string(day) + "T09:00:00").c_str());
        Load(GameScenes::MAIN_SCENE_START);
        Frames(1);
    }
    // The prompt may have opened the panel already, so the button is clicked only when the panel
    // is not showing.
    void Open() {
        if (!Shown(PANEL)) {
            ASSERT_TRUE(Click("Canvas/SignButton"));
        }
    }
    // The order is coins, bombs, hearts, tornados.
    std::vector<int> Wallet() { return {KestroTool::Coins(), KestroTool::GetBomb(), KestroTool::GetHearth(), KestroTool::GetTornado()}; }
    bool Doubled() { return Shown(CARD + "ReceiveButton/DoubleText"); }
    // Claims the normal reward, switching the doubling off when it starts on.
    void ClaimNormal() {
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on
        // with its next line.
        Open();
        if (Doubled()) {
            ASSERT_TRUE(Click(CARD + "ToggleButton"));
        }
        ASSERT_FALSE(Doubled());
        ASSERT_TRUE(Click(CARD + "ReceiveButton"));
        EXPECT_FALSE(Shown(PANEL)) << "the panel closes after a claim";
    }
    // A lit tile is either claimed or open for today; the list does not tell the two apart. Tiles
    // are numbered from 1.
    std::vector<int> Lit() {
        std::vector<int> lit;
        for (int i = 1; i <= 7; ++i)
            if (Object(CARD + "Days/Day_" + std::to_string(i)).GetComponent<SignItem>()->isLit()) lit.push_back(i);
        return lit;
    }
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        // Without a stored value the wallet would read its default of 9000; starting from 0 makes
        // each expected amount the sum of the rewards paid.
        Prefs::SetInt(GamePrefs::COINS, 0);
    }
};

TEST_F(SignIn, TheFirstOpeningOpensByItselfAndPaysDayOne) {
    StartOn("2027-01-05");
    EXPECT_FALSE(Shown(PANEL));
    // The prompt waits one second, so 1.1 seconds is just enough for it to appear.
    Seconds(1.1);
    ASSERT_TRUE(Shown(PANEL)) << "the prompt opens a second after the start";
    EXPECT_TRUE(Interactable(CARD + "ReceiveButton"));
    EXPECT_FALSE(Doubled()) << "the doubling starts off the very first time";
    EXPECT_EQ(Lit(), std::vector<int>{1});
    ASSERT_TRUE(Click(CARD + "ReceiveButton"));
    EXPECT_EQ(Wallet(), (std::vector<int>{500, 0, 0, 0}));
    EXPECT_EQ(Prefs::GetInt("SignNum"), 1);
    // The clock runs with the scene: 09:00:00 plus the 1.1 seconds waited is stored as 09:00:01.
    EXPECT_EQ(Prefs::GetString("lastDay"), "2027-01-05T09:00:01");
    EXPECT_EQ(Prefs::GetInt("202715"), 1000);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(SignIn, SevenDaysPayTheTableOnceEachAndTheEighthStartsAgain) {
    const char* days[] = {"2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07",
                          "2027-01-08", "2027-01-09", "2027-01-10", "2027-01-11"};
    // Running totals, not single rewards. The days pay 500 coins, one of each item, 1000 coins,
    // 1500 coins, two of each, 2000 coins and three of each; the eighth row adds 500 again.
    const std::vector<std::vector<int>> after = {
        {500, 0, 0, 0},   {500, 1, 1, 1},   {1500, 1, 1, 1},  {3000, 1, 1, 1},
        {3000, 3, 3, 3},  {5000, 3, 3, 3},  {5000, 6, 6, 6},  {5500, 6, 6, 6},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(days[i]);
        StartOn(days[i]);
        Seconds(1.1);
        ASSERT_TRUE(Shown(PANEL));
        std::vector<int> lit;
        // The lit tiles grow from one to seven and then fall back: for the eighth day i is 7, 7 %
        // 7 + 1 is 1, and only the first tile is lit.
        for (int d = 1; d <= static_cast<int>(i % 7) + 1; ++d) lit.push_back(d);
        EXPECT_EQ(Lit(), lit) << "the days claimed in this cycle and today's";
        ClaimNormal();
        EXPECT_EQ(Wallet(), after[i]);
        // The same day again, in the same run and after a restart: nothing more to claim.
        Open();
        EXPECT_FALSE(Interactable(CARD + "ReceiveButton"));
        EXPECT_FALSE(Click(CARD + "ReceiveButton"));
        StartOn(days[i]);
        Seconds(1.1);
        EXPECT_FALSE(Shown(PANEL)) << "claimed today: no prompt";
        EXPECT_EQ(Wallet(), after[i]);
    }
    EXPECT_EQ(Prefs::GetInt("SignNum"), 1) << "the eighth claim is day 1 of a new cycle";
}

TEST_F(SignIn, SkippedDaysDoNotBreakTheCycleAndTheTilesFollowIt) {
    StartOn("2027-01-04");  // Monday
    ClaimNormal();
    // Three days after the first claim the player gets day 2, not day 4: the cycle advances by
    // claims and not by the calendar.
    StartOn("2027-01-07");  // Thursday
    Open();
    EXPECT_EQ(Lit(), (std::vector<int>{1, 2})) << "day 1 claimed, day 2 open";
    ClaimNormal();
    EXPECT_EQ(Prefs::GetInt("SignNum"), 2);
    EXPECT_EQ(Wallet(), (std::vector<int>{500, 1, 1, 1}));
    Open();
    EXPECT_EQ(Lit(), (std::vector<int>{1, 2}));
}

TEST_F(SignIn, TheDaysThatShareADayKeyEachOpenThePrompt) {
    StartOn("2027-01-11");
    ClaimNormal();
    // The shared key is already marked when 1 November starts, so the prompt can open only if the
    // decision rests on the full date of the last claim.
    ASSERT_EQ(Prefs::GetInt("2027111"), 1000);
    StartOn("2027-11-01");
    Seconds(1.1);
    EXPECT_TRUE(Shown(PANEL)) << "1 November is a new day even though its key is 11 January's";
    EXPECT_TRUE(Interactable(CARD + "ReceiveButton"));
}

TEST_F(SignIn, OldDateTextsAreReadAndAnUnreadableOneCountsAsNoClaim) {
    Prefs::SetInt("SignNum", 3);
    Prefs::SetString("lastDay", "1/5/2027 3:04:05 PM");
    StartOn("2027-01-05");
    Seconds(1.1);
    EXPECT_FALSE(Shown(PANEL)) << "claimed today in the old form";
    StartOn("2027-01-06");
    Seconds(1.1);
    ASSERT_TRUE(Shown(PANEL));
    ClaimNormal();
    EXPECT_EQ(Prefs::GetInt("SignNum"), 4);
    EXPECT_EQ(Prefs::GetString("lastDay"), "2027-01-06T09:00:01") << "rewritten in the invariant form";

    Prefs::SetString("lastDay", "星期三");
    // The log is emptied so that the message found below must come from this start.
    engine::Log::Clear();
    StartOn("2027-01-06");
    Seconds(1.1);
    EXPECT_TRUE(Shown(PANEL)) << "unreadable: no claim on record";
    EXPECT_TRUE(engine::Log::Contains("cannot be read"));
    ClaimNormal();
    // An unreadable date reopens the day but does not touch the position, so the claim moves it
    // from 4 to 5.
    EXPECT_EQ(Prefs::GetInt("SignNum"), 5) << "the cycle goes on";
}

TEST_F(SignIn, AClockSetBackKeepsTheClaimClosedUntilTheLastClaimsDateHasPassed) {
    StartOn("2027-01-10");
    ClaimNormal();
    // The claim opens only on a date later than the last one. A date that merely differs, such as
    // the 8th after a claim on the 10th, is not enough.
    for (auto [day, open] : {std::pair{"2027-01-08", false}, {"2027-01-10", false}, {"2027-01-11", true}}) {
        StartOn(day);
        Open();
        EXPECT_EQ(Interactable(CARD + "ReceiveButton"), open) << day;
    }
}

TEST_F(SignIn, ADoubledClaimWithoutACompletedVideoPaysThePlainRowAndClosesTheDay) {
    StartOn("2027-01-04");
    ClaimNormal();
    StartOn("2027-01-05");
    Open();
    EXPECT_TRUE(Doubled()) << "from the second opening the doubling starts on";
    // No video result arrives in this test, so the single row, one of each item, is paid by the
    // click itself.
    ASSERT_TRUE(Click(CARD + "ReceiveButton"));
    EXPECT_EQ(Wallet(), (std::vector<int>{500, 1, 1, 1})) << "the day is never used up unpaid";
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(Prefs::GetInt("SignNum"), 2);
    Open();
    EXPECT_FALSE(Interactable(CARD + "ReceiveButton"));
}

TEST_F(SignIn, ACompletedVideoPaysTheDoubledRowOnce) {
    StartOn("2027-01-04");
    ClaimNormal();
    StartOn("2027-01-05");
    Open();
    ASSERT_TRUE(Doubled());
    ASSERT_TRUE(Click(CARD + "ReceiveButton"));
    // The click has already paid one of each, as in the test before; the completed video adds the
    // same row once more to make two. The second callback finds nothing left to pay.
    SDKManager::Instance()->RewardVideoCallBack();
    EXPECT_EQ(Wallet(), (std::vector<int>{500, 2, 2, 2})) << "day 2 doubled: two of each";
    SDKManager::Instance()->RewardVideoCallBack();
    EXPECT_EQ(Wallet(), (std::vector<int>{500, 2, 2, 2})) << "a repeated result pays nothing more";
}

TEST_F(SignIn, ThePromptStaysShutOnceThePanelHasOpenedInThisRun) {
    StartOn("2027-01-05");
    Open();
    ASSERT_TRUE(Click(CARD + "CloseButtonSign"));
    // A plain load keeps the state of the run, unlike StartOn. The day is still unclaimed and 1.5
    // seconds is longer than the prompt's delay, so only the earlier opening keeps the panel shut.
    Load(GameScenes::MAIN_SCENE_START);
    Seconds(1.5);
    EXPECT_FALSE(Shown(PANEL));
}

}  // namespace
