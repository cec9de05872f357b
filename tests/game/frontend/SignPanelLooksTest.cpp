// What the daily sign-in panel of the start scene shows a player: which days are claimed, which is
// open today and which are to come; what each day pays; and, after a claim, what it paid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/foundation/GamePrefs.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/frontend/SignClaimNotice.h"
#include "game/host/SDKManager.h"
#include "game/progression/KestroTool.h"

namespace {

using engine::Prefs;

const std::string PANEL = "Canvas/SignPanel";
const std::string DAYS = PANEL + "/Card/Days/Day_";

class SignPanelLooks : public vextor_test::FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        Prefs::SetInt(GamePrefs::COINS, 0);
    }
    // The start scene on 2027-01-06 after `claims` claims of this cycle, the last one yesterday.
    void OpenAfter(int claims) {
        SetClock("2027-01-06T09:00:00");
        if (claims > 0) {
            Prefs::SetInt("SignNum", claims);
            Prefs::SetString("lastDay", "2027-01-05T20:00:00");
        }
        Load(GameScenes::MAIN_SCENE_START);
        Frames(1);
        ASSERT_TRUE(Click("Canvas/SignButton"));
        Frames(1);
    }
    enum Look { CLAIMED, TODAY, LATER };
    Look LookOf(int day) {
        const bool claimed = Shown(DAYS + std::to_string(day) + "/Claimed");
        const bool today = Shown(DAYS + std::to_string(day) + "/Today");
        EXPECT_FALSE(claimed && today) << "day " << day;
        return claimed ? CLAIMED : today ? TODAY : LATER;
    }
    engine::Color FaceOf(int day) { return Object(DAYS + std::to_string(day)).GetComponent<engine::Image>()->color; }
    bool TipShown() { return Shown("TipCanvas"); }
    std::string Tip() { return TextOf("TipCanvas/Card/TipText"); }
};

bool Same(const engine::Color& a, const engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(SignPanelLooks, ClaimedDaysTodaysClaimAndLaterDaysEachLookTheirOwn) {
    OpenAfter(2);
    const std::vector<Look> expected = {CLAIMED, CLAIMED, TODAY, LATER, LATER, LATER, LATER};
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(LookOf(day), expected[day - 1]) << "day " << day;
    // One face colour per look, and three colours for the three.
    EXPECT_TRUE(Same(FaceOf(1), FaceOf(2)));
    EXPECT_TRUE(Same(FaceOf(4), FaceOf(7)));
    EXPECT_FALSE(Same(FaceOf(1), FaceOf(3)));
    EXPECT_FALSE(Same(FaceOf(3), FaceOf(4)));
    EXPECT_FALSE(Same(FaceOf(1), FaceOf(4)));

    // Claimed, the day joins the claimed ones and nothing is open until tomorrow.
    ASSERT_TRUE(Click(PANEL + "/Card/ToggleButton"));  // the plain reward
    ASSERT_TRUE(Click(PANEL + "/Card/ReceiveButton"));
    ASSERT_TRUE(Click("Canvas/SignButton"));
    Frames(1);
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(LookOf(day), day <= 3 ? CLAIMED : LATER) << "day " << day;
}

TEST_F(SignPanelLooks, EachDaySaysWhatItPaysAndThePowerUpDaysShowAllThree) {
    OpenAfter(0);
    const struct {
        int day;
        const char* text;
        bool eachPowerUp;
    } days[] = {{1, "500 金币", false},  {2, "每种道具×1", true}, {3, "1000 金币", false}, {4, "1500 金币", false},
                {5, "每种道具×2", true}, {6, "2000 金币", false}, {7, "每种道具×3", true}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.day);
        const std::string tile = DAYS + std::to_string(d.day);
        EXPECT_EQ(TextOf(tile + "/Reward"), d.text);
        EXPECT_EQ(runtime.FindByPath(tile + "/Icons") != nullptr, d.eachPowerUp);
        EXPECT_EQ(runtime.FindByPath(tile + "/Icon") != nullptr, !d.eachPowerUp);
        if (d.eachPowerUp) {
            for (const char* icon : {"/Icons/Bomb", "/Icons/Heart", "/Icons/Tornado"}) EXPECT_TRUE(Shown(tile + icon)) << icon;
        }
    }
}

TEST_F(SignPanelLooks, AClaimTellsWhatItPaidAndADoubledOneWhenTheVideoPays) {
    OpenAfter(0);
    ASSERT_FALSE(TipShown());
    ASSERT_TRUE(Click(PANEL + "/Card/ReceiveButton"));
    Frames(1);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(Tip(), "获得 500 金币");
    Seconds(2.5);
    ASSERT_FALSE(TipShown());

    // The next day, doubled: nothing is said until the video has paid, then the doubled row.
    KestroTool::IsSign = false;
    SetClock("2027-01-07T09:00:00");
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    ASSERT_TRUE(Click("Canvas/SignButton"));
    ASSERT_TRUE(Shown(PANEL + "/Card/ReceiveButton/DoubleText"));
    ASSERT_TRUE(Click(PANEL + "/Card/ReceiveButton"));
    Seconds(1.0);
    EXPECT_FALSE(TipShown());
    SDKManager::Instance()->RewardVideoCallBack();
    Frames(1);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(Tip(), "获得 炸弹、爱心、龙卷风 各 2 个");
    Seconds(2.5);
    EXPECT_FALSE(TipShown()) << "said once";
}

TEST(SignClaimNotice, DescribesWhatAClaimAdded) {
    const struct {
        int coins, bombs, hearts, tornadoes;
        const char* text;
    } cases[] = {
        {1000, 0, 0, 0, "获得 1000 金币"},
        {0, 3, 3, 3, "获得 炸弹、爱心、龙卷风 各 3 个"},
        {0, 1, 0, 2, "获得 炸弹 ×1，龙卷风 ×2"},
        {200, 1, 1, 1, "获得 200 金币，炸弹、爱心、龙卷风 各 1 个"},
        {0, 0, 0, 0, ""},
        {-5, 0, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignClaimNotice::Describe(c.coins, c.bombs, c.hearts, c.tornadoes), c.text) << c.text;
}

}  // namespace
