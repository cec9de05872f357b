/*
 * Runs the driver's click command in-process against a small canvas and checks which targets it
 * accepts. A request goes as JSON text into Driver::Answer, and the parsed answer is compared with
 * the effect on the scene: a click counter fed by the button's listener, and the toggle's state.
 * DriverCommands::Install has to run before the first request.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/DriverCommands.h"
#include "app/HeadlessLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"

namespace {

// An in-process driver over a canvas with a button and a toggle.
struct ClickSession {
    // Members are built in this order: the loop takes the runtime, the driver takes the loop, and
    // the widgets need the canvas as parent. Reordering them would use objects before they exist.
    engine::Runtime rt;
    vextor::HeadlessLoop loop{rt, 60};
    vextor::Driver driver{loop};
    engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    engine::GameObject& ok = engine::UI::CreateRect("Ok", canvas.transform());
    engine::Button& button = ok.AddComponent<engine::Button>();
    engine::Toggle& toggle = engine::UI::CreateRect("Music", canvas.transform()).AddComponent<engine::Toggle>();
    int clicks = 0;

    ClickSession() {
        vextor::DriverCommands::Install(driver);
        // The listener keeps this session's address, so a session must stay where it was built and
        // not be copied.
        button.onClick.AddListener([this] { ++clicks; });
    }
    nlohmann::json Click(const char* path) {
        return nlohmann::json::parse(driver.Answer(nlohmann::json{{"cmd", "click"}, {"path", path}}.dump()));
    }
};

}  // namespace

TEST(DriverClick, ClicksAUsableButtonOrToggleByPath) {
    ClickSession s;
    EXPECT_EQ(s.Click("Canvas/Ok")["ok"], true);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.Click("Canvas/Music")["ok"], true);
    EXPECT_FALSE(s.toggle.isOn());
}

TEST(DriverClick, RefusesInactiveNonInteractableMissingAndNonButtonTargets) {
    ClickSession s;
    s.button.interactable = false;
    nlohmann::json answer = s.Click("Canvas/Ok");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("not interactable"), std::string::npos);

    // Made interactable again, so that being inactive is the one reason left to refuse the next
    // click.
    s.button.interactable = true;
    s.ok.SetActive(false);
    EXPECT_EQ(s.Click("Canvas/Ok")["ok"], false);
    EXPECT_EQ(s.Click("Canvas/Nope")["ok"], false);
    EXPECT_EQ(s.Click("Canvas")["ok"], false);
    // Covers each click refused above: answering ok:false while still running the listener would
    // show here.
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(nlohmann::json::parse(s.driver.Answer(R"({"cmd":"click"})"))["ok"], false) << "path is required";
}
