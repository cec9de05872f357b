// A dialog over the waiting cube takes the touches that land on it: a tap (or a drag) on its card
// never reaches the field, and once the dialog is closed the same touch launches the cube.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "MainSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GamePrefs.h"
#include "game/monetisation/UiCanvas_Inters.h"

namespace vextor_test {
namespace {

bool Within(const engine::GameObject* element, const engine::GameObject* dialog) {
    for (const engine::Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == dialog) return true;
    return false;
}

struct DialogCase {
    const char* name;
    const char* card;   // the object the tap must land on (or below)
    const char* close;  // its close button
    std::function<void()> open;
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogOverTheWaitingCube : public MainSceneFixture, public ::testing::WithParamInterface<DialogCase> {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        data.patterns.clear();
        // An empty stock: the bomb button opens the store.
        engine::Prefs::SetInt(GamePrefs::COUNTER_BOMB, 0);
        Load();
        ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    }
};

TEST_P(DialogOverTheWaitingCube, ATapOrADragOnItsCardLeavesTheCubeWaiting) {
    const DialogCase& dialog = GetParam();
    Cube& cube = *Waiting();
    const engine::Vector3 before = cube.transform().position();
    dialog.open();
    Run(1.0);  // the card's opening tween is over
    engine::GameObject* card = Object(dialog.card);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->activeInHierarchy()) << dialog.card << " is open";
    // A spot of the cube that the card lies over, the card itself rather than one of its buttons
    // where there is one (the front face, or the top face further back, higher on the screen).
    std::optional<engine::Vector2> spot;
    bool onAButton = false;
    for (const engine::Vector3 offset : {engine::Vector3{0.0f, 0.0f, -0.5f}, engine::Vector3{0.0f, 0.3f, -0.5f},
                                         engine::Vector3{0.0f, 0.5f, -0.2f}, engine::Vector3{0.0f, 0.5f, 0.2f},
                                         engine::Vector3{0.0f, 0.5f, 0.45f}}) {
        const engine::Vector2 p = ScreenOf(before + offset);
        if (!Within(engine::UI::RaycastTop(p), card)) continue;
        const bool button = engine::UI::SelectableAt(p) != nullptr;
        if (!spot || (onAButton && !button)) {
            spot = p;
            onAButton = button;
        }
    }
    ASSERT_TRUE(spot.has_value()) << "the card lies over the waiting cube";
    const engine::Vector2 at = *spot;

    // Down on the card and dragged aside, as an aim would be; then, unless the spot is one of the
    // card's buttons (which a tap would press), a tap.
    Touch(engine::TouchPhase::Began, at);
    Touch(engine::TouchPhase::Moved, at + engine::Vector2{260.0f, 0.0f});
    Touch(engine::TouchPhase::Ended, at + engine::Vector2{260.0f, 0.0f});
    Frames(4);
    if (!onAButton) {
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
        Frames(3);
    }
    EXPECT_EQ(Waiting(), &cube);
    EXPECT_FALSE(cube.IsShooted()) << "the touches were the dialog's";
    EXPECT_NEAR(cube.transform().position().x, before.x, 1e-4f) << "not even aimed";
    EXPECT_TRUE(card->activeInHierarchy()) << "a tap on the card itself closes nothing";

    ASSERT_TRUE(engine::UI::ClickPath(dialog.close));
    Frames(2);
    ASSERT_FALSE(card->activeInHierarchy());
    Launch(cube, before.x);
    EXPECT_TRUE(cube.IsShooted()) << "with the dialog gone the field has the touch again";
}

void Dispatch(Zephyn::ClientEventType type, const Zephyn::EventParams& params = Zephyn::EventParams::Empty()) {
    Zephyn::EventManager::Instance().DispatchClientEvent(type, params);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogOverTheWaitingCube,
    ::testing::Values(
        DialogCase{"NewCubeRewardPanel", "Canvas/RewardUI/Card", "Canvas/RewardUI/Card/CloseButton",
                   [] {
                       Dispatch(Zephyn::ClientEventType::ShowAchievementPanel,
                                Zephyn::EventParams{std::string("合成新方块！"), std::string("32"), 100, 0});
                   }},
        DialogCase{"Store", "Canvas/StorePanel/Card", "Canvas/StorePanel/Card/CloseButton",
                   [] { ASSERT_TRUE(engine::UI::ClickPath("Canvas/BombButton")); }},
        // As the desktop host's simulation raises it.
        DialogCase{"Interstitial", "UiCanvas_Inters/Panel/AD", "UiCanvas_Inters/Panel/AD/Close",
                   [] { Dispatch(Zephyn::ClientEventType::OpenInters); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vextor_test
