/*
 * Tests the UiCanvas_ dialog base through CountingDialog, a small subclass whose hooks count calls
 * and keep the last text. BuildDialog completes the object tree before construction ends; from
 * then on client events sent through EventManager open and close the dialog, and clicks on canvas
 * paths run its bound buttons. Dialogs alive at the same time share that one EventManager, which
 * lets the last test tell a destroyed dialog from a kept one.
 */
#include "game/ui/UiCanvas_.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UI.h"
#include "game/foundation/EventManager.h"

namespace vextor_test_dialogs {

using Zephyn::ClientEventType;
using Zephyn::EventManager;

// A dialog opened by OpenSettingPanel and closed by HidenSetingBtn, with a close button at
// "Panel/Close" and a claim button at "Panel/Claim" that counts its runs.
class CountingDialog : public UiCanvas_ {
public:
    int shows = 0;
    int claims = 0;
    std::string lastText;
    bool persistent = false;

protected:
    Kinds OpeningKinds() const override { return {ClientEventType::OpenSettingPanel}; }
    Kinds ClosingKinds() const override { return {ClientEventType::HidenSetingBtn}; }
    bool SurvivesSceneLoads() const override { return persistent; }
    void BindButtons() override {
        BindClick("Panel/Close", [this] { OnClickClose(); });
        BindClick("Panel/Claim", [this] { ++claims; });
    }
    void OnShow() override { ++shows; }
    void OnOpened(const Zephyn::EventParams& p) override {
        // TextAt gives null when the event carries no text, and lastText then keeps its earlier
        // value.
        if (const std::string* t = p.TextAt(0)) lastText = *t;
    }
};

struct Built {
    engine::GameObject* root;
    CountingDialog* dialog;
};

Built BuildDialog(bool persistent = false) {
    engine::Runtime::Current().BeginConstruction();
    engine::GameObject& root = engine::UI::CreateCanvas("Dialog");
    // Deliberately not 1, so a test can see that the dialog makes itself opaque.
    root.AddComponent<engine::CanvasGroup>().alpha = 0.2f;
    engine::GameObject& panel = engine::UI::CreateRect("Panel", root.transform());
    // The names and nesting have to match the paths in BindButtons.
    engine::UI::CreateRect("Close", panel.transform()).AddComponent<engine::Button>();
    engine::UI::CreateRect("Claim", panel.transform()).AddComponent<engine::Button>();
    auto& dialog = root.AddComponent<CountingDialog>();
    // Set before EndConstruction, so the choice is in place when the dialog wakes.
    dialog.persistent = persistent;
    dialog.canvasScaler = root.GetComponent<engine::CanvasScaler>();
    engine::Runtime::Current().EndConstruction();
    return {&root, &dialog};
}

void Publish(ClientEventType type, const Zephyn::EventParams& p = Zephyn::EventParams::Empty()) {
    EventManager::Instance().DispatchClientEvent(type, p);
}

class DialogFamily : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // Empties the log so that the count of "show" lines covers the current test only.
    void SetUp() override { engine::Log::Clear(); }
};

TEST_F(DialogFamily, CreatedHiddenOpaqueAndOpensOnEveryLaterEvent) {
    Built b = BuildDialog();
    EXPECT_FALSE(b.dialog->IsShown());
    EXPECT_FLOAT_EQ(b.root->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    for (int round = 1; round <= 3; ++round) {
        Publish(ClientEventType::OpenSettingPanel, {std::string("t") + std::to_string(round)});
        EXPECT_TRUE(b.dialog->IsShown());
        EXPECT_EQ(b.dialog->lastText, "t" + std::to_string(round));
        // A second event while shown neither re-runs show() nor hides it.
        Publish(ClientEventType::OpenSettingPanel);
        EXPECT_EQ(b.dialog->shows, round);
        ASSERT_TRUE(engine::UI::ClickPath("Dialog/Panel/Close"));
        EXPECT_FALSE(b.dialog->IsShown());
    }
    // Other kinds are ignored; the closing kind hides.
    Publish(ClientEventType::ShowTip);
    EXPECT_FALSE(b.dialog->IsShown());
    // Opened again first, since the closing event would prove nothing on a dialog that is already
    // hidden.
    Publish(ClientEventType::OpenSettingPanel);
    Publish(ClientEventType::HidenSetingBtn);
    EXPECT_FALSE(b.dialog->IsShown());
}

TEST_F(DialogFamily, ButtonRunsOncePerClickHoweverOftenShown) {
    Built b = BuildDialog();
    for (int i = 0; i < 3; ++i) {
        b.dialog->Show();
        b.dialog->Hide();
    }
    b.dialog->Show();
    ASSERT_TRUE(engine::UI::ClickPath("Dialog/Panel/Claim"));
    // If each Show bound the button again, this single click would count four times.
    EXPECT_EQ(b.dialog->claims, 1);
    size_t shows = 0;
    // Each comparison adds 0 or 1. Three shows in the loop and one after it make the expected 4.
    for (const engine::LogLine& l : engine::Log::Since(0)) shows += l.text == "show";
    EXPECT_EQ(shows, 4u);
}

TEST_F(DialogFamily, ReferenceResolutionFollowsTheScreensOrientation) {
    struct Case {
        int w, h;
        engine::Vector2 expected;
    };
    // Portrait needs a height greater than the width, so the square screen gets the landscape
    // resolution.
    const Case cases[] = {{1080, 1920, {720, 1280}}, {1920, 1080, {1280, 720}}, {1000, 1000, {1280, 720}}};
    Built b = BuildDialog();
    for (const Case& c : cases) {
        runtime.screenWidth = c.w;
        runtime.screenHeight = c.h;
        // The resolution is chosen when the dialog is shown, so the screen size is set first and
        // the dialog is hidden again before the next case.
        b.dialog->Show();
        EXPECT_EQ(b.dialog->canvasScaler->referenceResolution, c.expected) << c.w << "x" << c.h;
        b.dialog->Hide();
    }
}

TEST_F(DialogFamily, DestroyedDialogHearsNothingAndPersistentOneSurvivesALoad) {
    runtime.RegisterScene("A", [] {});
    runtime.RegisterScene("B", [] {});
    runtime.LoadSceneNow("A");
    Built scene = BuildDialog();
    Built kept = BuildDialog(true);
    // Renamed so that the two roots no longer share the name "Dialog".
    kept.root->name = "Kept";
    // After this load the pointers in scene refer to a destroyed dialog and must not be followed;
    // the checks use the listener list and the kept dialog.
    runtime.LoadSceneNow("B");
    ASSERT_EQ(EventManager::Instance().Listeners(ClientEventType::OpenSettingPanel).size(), 1u)
        << "the scene's dialog unregistered when it went";
    Publish(ClientEventType::OpenSettingPanel);
    EXPECT_TRUE(kept.dialog->IsShown());
    (void)scene;
}

}  // namespace vextor_test_dialogs
