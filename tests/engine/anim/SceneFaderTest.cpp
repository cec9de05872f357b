/*
 * Drives scene changes through the fader frame by frame: the cover fades in, the scene is swapped
 * at full opacity, and the cover fades out again. The Game fixture registers two scenes and
 * records each load, so a test can tell when a swap happened and how often. Tests call the static
 * FadeAndLoad, step the runtime by FRAME and read phase and alpha from the single fader instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SceneFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

using namespace engine;

namespace {

// A 0.5 s fade takes ten of these frames each way, a 0.2 s fade four.
constexpr double FRAME = 0.05;

// Two scenes, each a canvas with a full-screen button; counts the loads.
struct Game {
    Runtime rt;
    std::vector<std::string> loads;
    Game() {
        for (const char* name : {"Start", "Main"}) {
            // The builder runs at load time, after the loop has ended, so it captures the name by
            // value.
            rt.RegisterScene(name, [name] {
                GameObject& canvas = UI::CreateCanvas(std::string(name) + "Canvas");
                GameObject& b = UI::CreateRect("Button", canvas.transform());
                // Filling the canvas means a press at the screen centre hits the button unless
                // something covers it.
                RectTransform::Of(b).StretchToParent();
                b.AddComponent<Image>();
                b.AddComponent<Button>();
            });
        }
        // The callback holds this, so a Game has to stay at the address where it was built.
        rt.sceneLoaded.push_back([this](const std::string& s) { loads.push_back(s); });
        rt.LoadSceneNow("Start");
        // Drops the entry for the initial load, leaving only the loads a test causes.
        loads.clear();
    }
};

}  // namespace

TEST(SceneFader, FadesInLoadsAtFullCoverAndFadesBackOut) {
    Game g;
    SceneFader::FadeAndLoad("Main", Color::White(), 0.5f);
    SceneFader& fader = SceneFader::Instance();
    EXPECT_EQ(fader.phase(), SceneFader::Phase::FadingIn);
    EXPECT_TRUE(SceneFader::IsFading());
    EXPECT_EQ(fader.targetScene(), "Main");

    // 5 · 0.05 = 0.25 s, half of the fade.
    g.rt.Frames(5, FRAME);
    EXPECT_NEAR(fader.alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(g.loads.empty()) << "the old scene stays until the screen is covered";
    g.rt.Frames(4, FRAME);
    EXPECT_TRUE(g.loads.empty());
    // The tenth frame reaches full cover, loads the scene and turns the phase round, all in one
    // step.
    g.rt.Frame(FRAME);
    EXPECT_EQ(g.loads, (std::vector<std::string>{"Main"}));
    EXPECT_FLOAT_EQ(fader.alpha(), 1.0f);
    EXPECT_EQ(fader.phase(), SceneFader::Phase::FadingOut);

    GameObject* overlay = g.rt.FindByPath("SceneFader/Overlay");
    ASSERT_NE(overlay, nullptr) << "the fader survived the load";
    EXPECT_EQ(overlay->GetComponent<Image>()->color, Color::White());

    g.rt.Frames(5, FRAME);
    EXPECT_NEAR(fader.alpha(), 0.5f, 1e-4f);
    g.rt.Frames(5, FRAME);
    EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
    EXPECT_EQ(fader.phase(), SceneFader::Phase::Idle);
    EXPECT_FALSE(SceneFader::IsFading());
    EXPECT_EQ(g.loads.size(), 1u);
}

TEST(SceneFader, SwallowsPressesOnlyWhileFading) {
    Game g;
    const Vector2 centre{360, 640};
    EXPECT_NE(UI::ButtonAt(centre), nullptr);
    SceneFader::FadeAndLoad("Main", Color::Black(), 0.2f);
    g.rt.Frame(FRAME);
    // After one frame the cover is only a quarter opaque (0.05 of 0.2 s), yet it already blocks
    // the button.
    EXPECT_EQ(UI::ButtonAt(centre), nullptr);
    g.rt.Frames(20, FRAME);
    EXPECT_EQ(SceneFader::Instance().phase(), SceneFader::Phase::Idle);
    Button* b = UI::ButtonAt(centre);
    ASSERT_NE(b, nullptr) << "the idle curtain lets presses through";
    // Both scenes name their button the same, so the parent canvas tells which scene was hit.
    EXPECT_EQ(b->gameObject().transform().parent()->gameObject().name, "MainCanvas");
}

TEST(SceneFader, RunsOnRealTimeSoAPausedGameStillChangesScene) {
    Game g;
    // Game time stands still at scale 0; a fade counted in it would never reach full cover.
    Time::SetTimeScale(0.0f);
    SceneFader::FadeAndLoad("Main");
    g.rt.Frames(40, FRAME);
    EXPECT_EQ(g.loads, (std::vector<std::string>{"Main"}));
    EXPECT_FALSE(SceneFader::IsFading());
}

TEST(SceneFader, SecondRequestWhileFadingInIsIgnored) {
    Game g;
    SceneFader::FadeAndLoad("Main", Color::Black(), 0.5f);
    g.rt.Frames(3, FRAME);
    SceneFader::FadeAndLoad("Start", Color::Black(), 0.5f);  // a double tap on "restart"
    // Long enough to expose a queued request: the first fade ends after 17 more frames and a
    // second would load ten later.
    g.rt.Frames(40, FRAME);
    EXPECT_EQ(g.loads, (std::vector<std::string>{"Main"}));
}

TEST(SceneFader, RequestWhileFadingOutStartsFromTheCurrentOpacity) {
    Game g;
    SceneFader::FadeAndLoad("Main", Color::Black(), 0.5f);
    g.rt.Frames(10, FRAME);  // covered and loaded
    g.rt.Frames(6, FRAME);   // fading out
    SceneFader& fader = SceneFader::Instance();
    // Six of ten fade-out frames have passed, so the opacity is about 0.4.
    const float from = fader.alpha();
    ASSERT_GT(from, 0.0f);
    ASSERT_LT(from, 1.0f);
    SceneFader::FadeAndLoad("Start", Color::Black(), 0.5f);
    g.rt.Frame(FRAME);
    EXPECT_GT(fader.alpha(), from) << "no jump to black and no jump back to clear";
    EXPECT_LT(fader.alpha(), 1.0f);
    g.rt.Frames(40, FRAME);
    EXPECT_EQ(g.loads, (std::vector<std::string>{"Main", "Start"}));
    // One root is the scene's canvas, the other the fader that outlives both loads.
    EXPECT_EQ(g.rt.Roots().size(), 2u) << "still one fader";
}

TEST(SceneFader, UnknownSceneIsLoggedAndLeavesTheScreenAlone) {
    Game g;
    // Emptied first, so that an older message cannot satisfy the check below.
    Log::Clear();
    SceneFader::FadeAndLoad("Nowhere");
    EXPECT_TRUE(Log::Contains("Nowhere"));
    // Checked before any frame runs: the request is turned down within the call itself.
    EXPECT_FALSE(SceneFader::IsFading());
    g.rt.Frames(20, FRAME);
    EXPECT_TRUE(g.loads.empty());
    EXPECT_EQ(g.rt.activeScene(), "Start");
}
