// The first game of an installation shows how to play on the real gameplay scene: a hand on the
// waiting cube drags sideways and lets go until the player's first launch, and never again.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainSceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/frontend/HowToPlay.h"

using vextor_test::MainSceneFixture;

namespace {

class HowToPlayHand : public MainSceneFixture {
protected:
    engine::GameObject& Hand() { return *Object("Canvas/HowToPlay/Hand"); }
    bool HandShown() { return Object("Canvas/HowToPlay/Hand") && Hand().activeInHierarchy(); }
    // Where the fingertip is on the screen, in pixels.
    engine::Vector2 Tip() {
        engine::RectTransform& rect = engine::RectTransform::Of(Hand());
        return rect.anchoredPosition * rect.canvas()->scaleFactor();
    }
};

}  // namespace

TEST_F(HowToPlayHand, TheFirstGameShowsTheHandOnTheWaitingCubeUntilTheFirstLaunch) {
    Load();
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr; }, 2.0));
    Run(0.2);
    ASSERT_TRUE(HandShown());
    Cube& cube = *Waiting();
    const engine::Vector2 centre = ScreenOf(cube.transform().position());
    const engine::Vector2 right = ScreenOf(cube.transform().position() + engine::Vector3{1.0f, 0.0f, 0.0f});
    const float unit = right.x - centre.x;  // pixels per world unit sideways at the cube

    // Over two cycles the fingertip starts on the cube, drags a good way to each side and comes back.
    float least = 1e9f, most = -1e9f, nearest = 1e9f;
    for (int i = 0; i < static_cast<int>(2.0f * HowToPlay::CYCLE_SECONDS / FRAME); ++i) {
        Frames(1);
        if (!HandShown() || Hand().GetComponent<engine::Image>()->color.a == 0.0f) continue;
        const engine::Vector2 tip = Tip();
        least = std::min(least, tip.x - centre.x);
        most = std::max(most, tip.x - centre.x);
        nearest = std::min(nearest, glm::distance(tip, centre));
        // The hand takes no touch: a press under it reaches what lies below.
        engine::GameObject* top = engine::UI::RaycastTop(tip);
        EXPECT_TRUE(top == nullptr || !top->transform().IsChildOf(Object("Canvas/HowToPlay")->transform()));
    }
    EXPECT_LT(nearest, 0.6f * unit) << "the finger presses on the cube";
    EXPECT_GT(most, 1.2f * unit) << "and drags it to the right";
    EXPECT_LT(least, -1.2f * unit) << "and, the next time, to the left";
    EXPECT_EQ(&cube, Waiting()) << "the cube itself stays put";
    EXPECT_FALSE(cube.IsShooted());

    // The player's own launch, through the hand: the lesson is over for good.
    Launch(cube, 0.0f);
    EXPECT_TRUE(cube.IsShooted());
    Frames(1);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(engine::Prefs::GetInt(HowToPlay::SHOWN_PREF, 0), 1);
    EXPECT_FALSE(engine::Prefs::HasUnsavedChanges());
    ASSERT_TRUE(RunUntil([] { return Waiting() != nullptr && !Waiting()->IsShooted(); }, 2.0));
    Run(HowToPlay::CYCLE_SECONDS);
    EXPECT_FALSE(HandShown()) << "not for the next cube";

    // Nor in the next game.
    Load();
    Run(2.0);
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_FALSE(HandShown());
}

TEST_F(HowToPlayHand, AnInstallationThatHasLaunchedBeforeShowsNoHand) {
    engine::Prefs::SetInt(HowToPlay::SHOWN_PREF, 1);
    Load();
    Run(2.0 + HowToPlay::CYCLE_SECONDS);
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_FALSE(HandShown());
}

// The hand is wholly there or wholly gone (its strokes overlap, so a half-faded hand would show
// them), and presses before it drags.
TEST(HowToPlayPose, TheHandIsOpaqueOrGoneAndPressesBeforeItDrags) {
    float lastDrag = 0.0f;
    bool pressed = false;
    for (float t = 0.0f; t < HowToPlay::CYCLE_SECONDS; t += 0.01f) {
        const HowToPlay::Pose p = HowToPlay::PoseAt(t);
        EXPECT_TRUE(p.alpha == 0.0f || p.alpha == 1.0f) << t;
        if (p.alpha == 1.0f && p.scale < 0.9f) pressed = true;
        if (p.drag > 0.0f && p.drag < 1.0f) {
            EXPECT_TRUE(pressed) << "drags only once pressed, at " << t;
        }
        EXPECT_GE(p.drag, lastDrag) << t;
        lastDrag = p.drag;
        EXPECT_GE(p.ghostAlpha, 0.0f);
        EXPECT_LE(p.ghostAlpha, 1.0f);
    }
    EXPECT_EQ(HowToPlay::PoseAt(HowToPlay::CYCLE_SECONDS - 0.05f).alpha, 0.0f) << "a rest before the next try";
}
