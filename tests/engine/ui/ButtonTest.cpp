/*
 * Checks when a click on a Button or Toggle reaches its listeners, both through Click() and
 * through UI::ClickPath, which finds the object by its hierarchy path. Dialog sets up a new
 * runtime and a three-level hierarchy for each case, and its counter shows whether a click got
 * through. The later tests cover the order of listeners, changes to the listener list during a
 * click, and the toggle's notifications.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// Canvas > Panel > OkButton, the button counting its clicks.
struct Dialog {
    // Declared first because members are built in order and destroyed in reverse: the runtime
    // exists before the objects below are created and outlives the references to them.
    Runtime rt;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    GameObject& panel = UI::CreateRect("Panel", canvas.transform());
    GameObject& object = UI::CreateRect("OkButton", panel.transform());
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    // The listener keeps this, so a Dialog has to stay at one address while its button can be
    // clicked.
    Dialog() { button.onClick.AddListener([this] { ++clicks; }); }
};

}  // namespace

TEST(ButtonClick, RunsListenersOnlyWhileTheButtonIsUsable) {
    const struct {
        const char* name;
        std::function<void(Dialog&)> makeUnusable;
    } cases[] = {
        {"object inactive", [](Dialog& d) { d.object.SetActive(false); }},
        {"parent inactive", [](Dialog& d) { d.panel.SetActive(false); }},
        {"component disabled", [](Dialog& d) { d.button.SetEnabled(false); }},
        {"not interactable", [](Dialog& d) { d.button.interactable = false; }},
        {"group not interactable", [](Dialog& d) { d.panel.AddComponent<CanvasGroup>().interactable = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Dialog per case, so one way of being unusable cannot hide that another has no
        // effect.
        Dialog d;
        EXPECT_TRUE(d.button.IsInteractable());
        c.makeUnusable(d);
        EXPECT_FALSE(d.button.IsInteractable());
        EXPECT_FALSE(d.button.Click());
        EXPECT_FALSE(UI::ClickPath("Canvas/Panel/OkButton"));
        EXPECT_EQ(d.clicks, 0);
    }
}

TEST(ButtonClick, DestroyedButtonCannotBeClickedByPath) {
    Dialog d;
    Destroy(&d.object);
    // The path is looked up only after a frame has run; the state between Destroy and that frame
    // is not tested.
    d.rt.Frame(0.016);
    EXPECT_FALSE(UI::ClickPath("Canvas/Panel/OkButton"));
    EXPECT_EQ(d.clicks, 0);
}

TEST(ButtonClick, EachClickRunsEveryListenerOnceInTheOrderAdded) {
    Dialog d;
    std::vector<int> order;
    d.button.onClick.AddListener([&] { order.push_back(1); });
    d.button.onClick.AddListener([&] { order.push_back(2); });
    EXPECT_TRUE(d.button.Click());
    EXPECT_TRUE(UI::ClickPath("Canvas/Panel/OkButton"));
    EXPECT_EQ(d.clicks, 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST(ButtonClick, ListenerAddedOrRemovedDuringAClickCountsFromTheNextClick) {
    Dialog d;
    int late = 0;
    // Captured by reference, because the first listener needs the id that is assigned only after
    // it has been added.
    ListenerId second = 0;
    d.button.onClick.AddListener([&] {
        d.button.onClick.RemoveListener(second);
        d.button.onClick.AddListener([&] { ++late; });
    });
    second = d.button.onClick.AddListener([&] { ++late; });
    d.button.Click();
    EXPECT_EQ(late, 1) << "the removed listener still ran this once, the added one not yet";
    // The listener added during the first click runs now and takes late from 1 to 2. The one added
    // during this click would wait for a third.
    d.button.Click();
    EXPECT_EQ(late, 2);
    EXPECT_EQ(d.button.onClick.AddListener(nullptr), 0u) << "an empty listener is refused";
}

TEST(ButtonClick, ClickPathAnswersFalseForMissingObjectsAndNonButtons) {
    Dialog d;
    EXPECT_FALSE(UI::ClickPath("Canvas/Panel/Nothing"));
    EXPECT_FALSE(UI::ClickPath("Canvas/Panel"));
    EXPECT_TRUE(UI::ClickPath("/Canvas/Panel/OkButton"));
    EXPECT_EQ(d.clicks, 1);
}

TEST(Toggle, ClickFlipsAndNotifiesWithTheNewValue) {
    Runtime rt;
    GameObject& canvas = UI::CreateCanvas("Canvas");
    Toggle& toggle = UI::CreateRect("SoundToogle", canvas.transform()).AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(UI::ClickPath("Canvas/SoundToogle"));
    EXPECT_FALSE(toggle.isOn());
    toggle.SetIsOn(false);  // no change, no call
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    // Two entries from four changes or attempts: the click gives false and SetIsOn(true) gives
    // true, while the repeated false and the silent setter add nothing.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_FALSE(toggle.isOn());
    nlohmann::json out;
    toggle.Describe(out);
    EXPECT_EQ(out["isOn"], false);
    EXPECT_EQ(out["interactable"], false);
}
