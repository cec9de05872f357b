/*
 * Builds single dialogs and buttons by hand, runs one frame so that their components can set
 * themselves up, then clicks them by path or publishes events and looks at what is shown, logged
 * or published. The dialogs and the tests meet on the shared EventManager::Instance(), which
 * outlives each test. The settings store is opened in memory, so nothing is written to disk. The
 * table of event names at the end needs neither runtime nor store.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "game/foundation/EventManager.h"
#include "game/frontend/AchieveReward.h"
#include "game/frontend/AddCoinBtn.h"
#include "game/frontend/BtnSetting.h"
#include "game/frontend/ButtonManager.h"
#include "game/frontend/CloseAchievementPanel.h"
#include "game/frontend/CloseBtn.h"
#include "game/frontend/EmailButton.h"
#include "game/frontend/UiCanvas_EmailPanel.h"
#include "game/progression/KestroTool.h"
#include "game/frontend/GameButtons.h"
#include "game/frontend/Rate.h"
#include "game/frontend/UiCanvas_CodeNotEnough.h"
#include "game/frontend/UiCanvas_SettingPanel.h"
#include "game/host/SDKManager.h"

namespace {

using engine::GameObject;
using Zephyn::ClientEventType;
using Zephyn::EventManager;

// Counts lines whose whole text equals the argument; a line that merely contains it does not
// count.
std::size_t Count(const char* fragment) {
    std::size_t n = 0;
    for (const auto& line : engine::Log::Since(0))
        if (line.text == fragment) ++n;
    return n;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::OpenInMemory();
        engine::Log::Clear();
        canvas = &engine::UI::CreateCanvas("Canvas");
    }
    void TearDown() override { engine::Prefs::Close(); }
    // A dialog root under the canvas with a button child named `button`.
    GameObject& Panel(const std::string& name, const std::string& button) {
        GameObject& panel = engine::UI::CreateRect(name, canvas->transform());
        // Starts away from 1 so that a later alpha of 1 must have been set by the dialog.
        panel.AddComponent<engine::CanvasGroup>().alpha = 0.2f;
        engine::UI::CreateRect(button, panel.transform()).AddComponent<engine::Button>();
        return panel;
    }
    // A member, so it exists before SetUp makes the canvas and is still there when TearDown closes
    // the store.
    engine::Runtime rt;
    GameObject* canvas = nullptr;
};

TEST_F(Dialogs, TheSettingsDialogOpensOnceAndItsCloseRunsOncePerClick) {
    GameObject& panel = Panel("SettingPanel", UiCanvas_SettingPanel::CLOSE);
    auto& dialog = panel.AddComponent<UiCanvas_SettingPanel>();
    GameObject& button = engine::UI::CreateRect("SettingsButton", canvas->transform());
    button.AddComponent<engine::Button>();
    button.AddComponent<BtnSetting>();
    // Up to here the panel is active; after this frame the dialog has hidden itself and made the
    // group opaque.
    rt.Frame(0.02);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(panel.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    ASSERT_TRUE(engine::UI::ClickPath("Canvas/SettingsButton"));
    // The click has already opened the dialog, so this is a second request while it is showing.
    EventManager::Instance().DispatchClientEvent(ClientEventType::OpenSettingPanel);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(Count("show"), 1u) << "already shown: no second showing";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(engine::UI::ClickPath("Canvas/SettingPanel/CloseButton_SettingPanel"));
        EXPECT_FALSE(dialog.IsShown());
        // Opens it again for the next round's click, so each round tests a full close and reopen.
        EventManager::Instance().DispatchClientEvent(ClientEventType::OpenSettingPanel);
    }
    auto* close = rt.FindByPath("Canvas/SettingPanel/CloseButton_SettingPanel")->GetComponent<engine::Button>();
    EXPECT_EQ(close->onClick.listenerCount(), 1u) << "bound once however often it was shown";

    EventManager::Instance().DispatchClientEvent(ClientEventType::HidenSetingBtn);
    EXPECT_FALSE(button.activeSelf());
    // The event has to be heard while the button's object is inactive, or a hidden button could
    // not come back.
    EventManager::Instance().DispatchClientEvent(ClientEventType::ShowSettingBtn);
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(Dialogs, TheNotEnoughCoinsVideoButtonAsksForOneVideoPerClick) {
    GameObject& root = engine::UI::CreateCanvas("CodeNotEnough");
    root.AddComponent<engine::CanvasGroup>();
    auto& dialog = root.AddComponent<UiCanvas_CodeNotEnough>();
    // Both buttons are assigned before the first frame, so they are in place when the dialog sets
    // itself up.
    dialog.CloseBtn = &engine::UI::CreateRect("CloseBtn", root.transform()).AddComponent<engine::Button>();
    dialog.AdBtn = &engine::UI::CreateRect("AdBtn", root.transform()).AddComponent<engine::Button>();
    rt.Frame(0.02);
    EXPECT_TRUE(root.isPersistent()) << "it outlives scene changes";
    // Three rounds of showing and closing come before the video click. If each showing bound the
    // button anew, the fourth would leave four handlers and one click would ask for four videos.
    for (int i = 0; i < 3; ++i) {
        EventManager::Instance().DispatchClientEvent(ClientEventType::ShowNotEnoughMoneyPanel);
        ASSERT_TRUE(engine::UI::ClickPath("CodeNotEnough/CloseBtn"));
    }
    EventManager::Instance().DispatchClientEvent(ClientEventType::ShowNotEnoughMoneyPanel);
    ASSERT_TRUE(engine::UI::ClickPath("CodeNotEnough/AdBtn"));
    nlohmann::json sdk;
    SDKManager::Instance()->Describe(sdk);
    EXPECT_EQ(sdk["rewardRequests"], 1);
}

// Keeps the kinds in order of arrival and ignores their arguments.
class Heard : public Zephyn::IClientEventListener {
public:
    void OnClientEventHandler(ClientEventType type, const Zephyn::EventParams&) override { kinds.push_back(type); }
    std::vector<ClientEventType> kinds;
};

TEST_F(Dialogs, SmallControlsPublishTheirKindsAndBindOnce) {
    Heard heard;
    for (auto kind : {ClientEventType::OpenCoinPanel, ClientEventType::ShowHelperPanel, ClientEventType::ShowBanner})
        EventManager::Instance().RegisterClientEventListener(kind, &heard);
    // The return type is spelled out because a plain lambda would drop the reference and try to
    // return the object by value.
    auto button = [&](const std::string& name) -> GameObject& {
        GameObject& o = engine::UI::CreateRect(name, canvas->transform());
        o.AddComponent<engine::Button>();
        return o;
    };
    button("AddCoin").AddComponent<AddCoinBtn>();
    GameObject& email = button("Email");
    email.AddComponent<EmailButton>();
    GameObject& close = button("Close");
    close.AddComponent<CloseBtn>();
    GameObject& emailPanel = Panel("EmailPanel", UiCanvas_EmailPanel::CLOSE);
    auto& emailDialog = emailPanel.AddComponent<UiCanvas_EmailPanel>();
    rt.Frame(0.02);

    EXPECT_FALSE(email.activeSelf()) << "no contact button in this edition";
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/AddCoin"));
    // These two handlers are called directly, with no button and no frame in between, so
    // publishing must not depend on any setup of their components.
    GameObject::Create("Manager").AddComponent<ButtonManager>().OnClickCloseBtn();
    GameObject::Create("Achievements").AddComponent<CloseAchievementPanel>().OnClick();
    EXPECT_EQ(heard.kinds, (std::vector<ClientEventType>{ClientEventType::OpenCoinPanel, ClientEventType::ShowHelperPanel,
                                                          ClientEventType::ShowBanner}));
    // The listener is a local while the manager lives on, which would otherwise keep a pointer to
    // it after the test.
    for (auto kind : {ClientEventType::OpenCoinPanel, ClientEventType::ShowHelperPanel, ClientEventType::ShowBanner})
        EventManager::Instance().UnRegisterClientEventListener(kind, &heard);

    EventManager::Instance().DispatchClientEvent(ClientEventType::OpenEmailPanel);
    EXPECT_TRUE(emailDialog.IsShown());
    ASSERT_TRUE(engine::UI::ClickPath("Canvas/EmailPanel/" + std::string(UiCanvas_EmailPanel::CLOSE)));
    EXPECT_FALSE(emailDialog.IsShown());

    // Hiding unbinds the handler and showing binds it: three cycles leave one handler rather than
    // four, and the final hiding leaves none.
    for (int i = 0; i < 3; ++i) {
        close.SetActive(false);
        close.SetActive(true);
    }
    EXPECT_EQ(close.GetComponent<engine::Button>()->onClick.listenerCount(), 1u) << "bound while shown, once";
    close.SetActive(false);
    EXPECT_EQ(close.GetComponent<engine::Button>()->onClick.listenerCount(), 0u);
}

TEST_F(Dialogs, TheAchievementRewardShowsThePictureOfTheRewardInProgress) {
    GameObject& picture = engine::UI::CreateRect("Reward", canvas->transform());
    picture.AddComponent<engine::Image>();
    // Hidden before the component is added, so the first SetActive(true) in the loop is a real
    // activation.
    picture.SetActive(false);
    auto& reward = picture.AddComponent<AchieveReward>();
    reward.rewardListSprie = {"icon/bomb", "icon/heart", "icon/tornado"};
    // The order of the cases matters: 7 lies beyond the three pictures, and "icon/tornado" is
    // expected only because index 2 ran just before.
    for (auto [index, sprite] : {std::pair{1, "icon/heart"}, {2, "icon/tornado"}, {7, "icon/tornado"}}) {
        // Set before the activation, which is when the picture is chosen.
        KestroTool::RewardIndex = index;
        picture.SetActive(true);
        EXPECT_EQ(picture.GetComponent<engine::Image>()->sprite, sprite) << index << ": an unknown index keeps the picture";
        picture.SetActive(false);
    }
    // The index is static and would carry over into later tests.
    KestroTool::RewardIndex = 0;
}

TEST(AnalyticsButtons, TheFirstRuleInTheNameChoosesTheEvent) {
    // The marker may stand anywhere in the name, as in "My_StartGame_Bt (1)", and its case counts,
    // so "startgame_bt" gets no event. "HomeReturn_Bt_StartGame_Bt" holds two markers and gets the
    // event of the first rule.
    const struct {
        const char* name;
        const char* event;
    } cases[] = {
        {"HomeReturn_Bt", "MainUI_show"},
        {"My_StartGame_Bt (1)", "MainUI_Start_Click"},
        {"SelectLv_Bt", "MainUI_GameSel_Click"},
        {"TiShi_Bt", "promote_Vclick"},
        {"GetAnswerTip_Bt", "video_promote_Vclick"},
        {"HomeReturn_Bt_StartGame_Bt", "MainUI_show"},
        {"CloseButton", nullptr},
        {"startgame_bt", nullptr},
    };
    for (const auto& c : cases) {
        const char* event = GameButtons::EventFor(c.name);
        // No event is a null pointer, which a std::string must not be built from, so both sides
        // turn it into an empty text first.
        EXPECT_EQ(event ? std::string(event) : "", c.event ? std::string(c.event) : "") << c.name;
    }
}

TEST(RateDialog, StarsThanksAndNeverAgain) {
    engine::Runtime rt;
    engine::Prefs::OpenInMemory();
    GameObject& dialog = engine::UI::CreateCanvas("RatePanel");
    auto& rate = dialog.AddComponent<Rate>();
    for (int i = 0; i < 5; ++i)
        rate.rateStars.push_back(&engine::UI::CreateRect("Star" + std::to_string(i), dialog.transform()).AddComponent<engine::Image>());
    rate.rateThanks = &GameObject::Create("Thanks");
    rate.rateThanks->SetActive(false);
    rt.Frame(0.02);
    for (auto* s : rate.rateStars) EXPECT_EQ(s->color, engine::Color::Black());

    // Five stars do not arm the thanks message, while three do: the flag decides below which way
    // ButtonRate goes.
    rate.RateStar(5);
    EXPECT_FALSE(rate.activeThanks);
    rate.RateStar(3);
    // Three stars light indices 0, 1 and 2, and turn 3 and 4 back to black after the five-star
    // call.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rate.rateStars[static_cast<std::size_t>(i)]->color, i < 3 ? engine::Color::White() : engine::Color::Black());
    EXPECT_TRUE(rate.activeThanks);
    rate.RateStar(5);
    EXPECT_TRUE(rate.activeThanks) << "stays armed";
    rate.ButtonRate();
    EXPECT_TRUE(rate.rateThanks->activeSelf());
    // The fallback is 1, so a 0 can only come from the store: the button has recorded that the
    // question was asked.
    EXPECT_EQ(engine::Prefs::GetInt("one_time_rate", 1), 0);

    // Cleared by hand, as RateStar(5) does not disarm it, to reach the other branch of ButtonRate.
    rate.activeThanks = false;
    rate.ButtonRate();
    EXPECT_FALSE(dialog.activeSelf()) << "a five-star rating hides the dialog for the store page";
    engine::Prefs::Close();
}

}  // namespace
