/*
 * Checks the tip, the wallet label, the line-break filter and the one-line message. The scene
 * tests load a scene through the fixture, run a frame and read the object tree back by path. Tips
 * and wallet changes reach the screen through the shared EventManager, and their texts are read
 * straight after the call with no frame between, so the update has to happen inside the dispatch.
 * The last two tests build their objects by hand in a runtime of their own and run one frame
 * before they look.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/frontend/FrontendSceneFixture.h"
#include "game/frontend/PilkTextLineFeed.h"
#include "game/frontend/PopUpDialogueText.h"
#include "game/frontend/UICoin.h"
#include "game/progression/KestroTool.h"
#include "game/scenes/SplashScene.h"

namespace {

using engine::GameObject;
using Zephyn::ClientEventType;
using Zephyn::EventManager;

class Controls : public vextor_test::FrontendSceneFixture {};

TEST_F(Controls, TheTipShowsItsTextForTwoSecondsAcrossSceneLoads) {
    Load(SplashScene::NAME);
    Frames(1);
    EXPECT_FALSE(Shown("TipCanvas"));
    EventManager::Instance().DispatchClientEvent(ClientEventType::ShowTip, {std::string("金币不足")});
    EXPECT_TRUE(Shown("TipCanvas"));
    EXPECT_EQ(TextOf("TipCanvas/Card/TipText"), "金币不足");
    Seconds(1.0);
    EventManager::Instance().DispatchClientEvent(ClientEventType::ShowTip, {std::string("再试一次")});
    EXPECT_EQ(TextOf("TipCanvas/Card/TipText"), "再试一次") << "the text is replaced";
    // The clock stands at 1.9 s here and at 2.1 s after the next step. Had the second tip at 1.0 s
    // restarted the timer, the canvas would stay until 3.0 s.
    Seconds(0.9);
    EXPECT_TRUE(Shown("TipCanvas"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("TipCanvas")) << "two seconds after it appeared, not after the second tip";

    ASSERT_TRUE(RunUntilScene(GameScenes::MAIN_SCENE_START, 3.0));
    EventManager::Instance().DispatchClientEvent(ClientEventType::ShowTip, {std::string("还在")});
    EXPECT_TRUE(Shown("TipCanvas")) << "the tip outlives the splash";
    // One listener after the scene change means the tip neither lost its registration nor gained a
    // double from the load.
    EXPECT_EQ(EventManager::Instance().Listeners(ClientEventType::ShowTip).size(), 1u);
}

// A tip raised at any shape of screen lies wholly on it, a landscape window included.
TEST_F(Controls, TheTipLiesOnTheScreenAtEveryShape) {
    const struct {
        int width, height;
    } shapes[] = {{720, 1280}, {480, 854}, {1600, 900}, {1280, 720}, {1000, 1000}, {2400, 900}};
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        engine::Screen::SetSize(shape.width, shape.height);
        EventManager::Instance().DispatchClientEvent(ClientEventType::ShowTip, {std::string("没有可播放的视频")});
        Frames(1);
        ASSERT_TRUE(Shown("TipCanvas/Card"));
        const engine::Rect r = engine::RectTransform::Of(Object("TipCanvas/Card")).ScreenRect();
        EXPECT_GE(r.xMin(), 0.0f);
        EXPECT_GE(r.yMin(), 0.0f);
        EXPECT_LE(r.xMax(), static_cast<float>(shape.width));
        EXPECT_LE(r.yMax(), static_cast<float>(shape.height));
        // Longer than the two seconds a tip stays, so each shape starts with the tip hidden and
        // has to raise it anew.
        Seconds(2.5);
        ASSERT_FALSE(Shown("TipCanvas"));
    }
    engine::Screen::SetSize(720, 1280);
}

TEST_F(Controls, TheStartScenesWalletLabelFollowsTheWalletWhileShown) {
    // Stored before the load, so the label has to read 120 by itself; the 30 added later has to
    // reach it while it is shown.
    engine::Prefs::SetInt("coins", 120);
    Load(GameScenes::MAIN_SCENE_START);
    Frames(1);
    EXPECT_EQ(TextOf("Canvas/CoinCounter/CoinText"), "120");
    KestroTool::GetCoins(30);
    EXPECT_EQ(TextOf("Canvas/CoinCounter/CoinText"), "150");
    // Compared with itself less one, since other objects may listen for the same event.
    const std::size_t listening = EventManager::Instance().Listeners(ClientEventType::RefeshCoin).size();
    Object("Canvas/CoinCounter").SetActive(false);
    EXPECT_EQ(EventManager::Instance().Listeners(ClientEventType::RefeshCoin).size(), listening - 1);
    // Paid in while the label is hidden and not registered, so 150 + 50 = 200 can come only from
    // reading the wallet again on activation.
    KestroTool::GetCoins(50);
    Object("Canvas/CoinCounter").SetActive(true);
    EXPECT_EQ(TextOf("Canvas/CoinCounter/CoinText"), "200") << "read again when shown";
}

TEST(LineFeed, TurnsTypedBackslashNIntoLineBreaks) {
    // The raw strings hold a backslash and the letter n as two characters, the expected texts a
    // real line break. A lone backslash stays. In the last case two backslashes precede the n: the
    // first is kept and the second joins the n to make the break.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {R"(第一行\n第二行)", "第一行\n第二行"},
        {R"(a\n\nb)", "a\n\nb"},
        {"no breaks", "no breaks"},
        {R"(\)", R"(\)"},
        {R"(\\n)", "\\\n"},
    };
    for (const auto& c : cases) {
        engine::Runtime rt;
        GameObject& o = GameObject::Create("Label");
        o.AddComponent<engine::Text>().text = c.typed;
        o.AddComponent<PilkTextLineFeed>();
        rt.Frame(0.02);
        EXPECT_EQ(o.GetComponent<engine::Text>()->text, c.shown) << c.typed;
    }
}

TEST(MessageLine, StartsHiddenAndShowsOneMessage) {
    engine::Runtime rt;
    GameObject& background = GameObject::Create("Background");
    auto& line = GameObject::Create("PopUp").AddComponent<PopUpDialogueText>();
    line.background = &background;
    // The text is a child of the background, so switching the background off hides both.
    line.dialogue = &GameObject::Create("Dialogue", &background.transform()).AddComponent<engine::Text>();
    rt.Frame(0.02);
    EXPECT_EQ(PopUpDialogueText::instance, &line);
    EXPECT_FALSE(background.activeSelf());
    line.Show("金币不足");
    EXPECT_TRUE(background.activeSelf());
    EXPECT_EQ(line.dialogue->text, "金币不足");
    line.Hide();
    EXPECT_FALSE(background.activeSelf());
}

}  // namespace
