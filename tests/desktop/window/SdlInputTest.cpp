// SDL events into the engine's input: the mouse as finger 0, touch fingers with ids of their own,
// one touch per finger per frame with motion folded, Stationary for a held finger, the game's keys,
// and a press released over a button clicking it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <vector>

#include "desktop/window/SdlInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"

namespace desktop {
namespace {

using engine::TouchPhase;

// An SDL_Event is a union, so only the member that matches the type is filled. The braces zero the
// rest, which leaves `which` at 0 rather than SDL_TOUCH_MOUSEID, so the event counts as a real
// mouse. x and y are window coordinates measured from the top-left corner.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels, with y growing downwards. At 720 ×
// 1280, (0.75, 0.25) is 540 across and 320 down, which is 960 up from the bottom.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The zeroed `repeat` makes this a fresh press; a test for auto-repeat has to set it afterwards.
SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// A runtime whose frames are stepped by hand, and the input as the game sees each frame.
struct Shell {
    engine::Runtime runtime;
    SdlInput input;
    // Window and drawable are the same size here, so x passes through unscaled and y is only
    // flipped.
    Shell() { input.SetSizes(720, 1280, 720, 1280); }
    // Ends the frame's events and runs one frame; the touches that frame saw.
    std::vector<engine::Touch> Frame() {
        // The events have to be closed off before the runtime steps, or this frame would not see
        // them. The result is a copy, so a later frame does not change what a test already holds.
        input.EndEvents();
        runtime.Frame(1.0 / 60.0);
        return runtime.input.touches;
    }
};

// Follows one press through its whole life, one phase per frame.
TEST(SdlInput, MouseIsFingerZeroThroughBeganMovedStationaryEnded) {
    Shell s;
    s.input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    auto t = s.Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    // 1280 - 200 = 1080.
    EXPECT_EQ(t[0].position, engine::Vector2(100, 1080)) << "screen space has its origin bottom-left";

    // Several motions in one frame arrive as one move, at the last position.
    s.input.HandleEvent(Mouse(SDL_MOUSEMOTION, 110, 200));
    s.input.HandleEvent(Mouse(SDL_MOUSEMOTION, 130, 210));
    t = s.Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t[0].position, engine::Vector2(130, 1070));
    EXPECT_TRUE(s.runtime.input.queuedTouches.empty()) << "folded moves leave nothing behind for later frames";

    // No event comes in before this frame; the touch is reported only because the finger is still
    // down.
    t = s.Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(t[0].position, engine::Vector2(130, 1070));

    s.input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 140, 220));
    t = s.Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(s.Frame().empty()) << "a released finger is not reported as held";
}

// A finger gets one touch per frame and different phases cannot be folded together, so three
// events from a single frame are spread over three frames. The fourth pass of the loop shows that
// nothing follows the release.
TEST(SdlInput, AClickWithinOneFrameStillArrivesAsBeganThenEnded) {
    Shell s;
    s.input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    s.input.HandleEvent(Mouse(SDL_MOUSEMOTION, 12, 10));
    s.input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 14, 10));
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 4; ++i)
        for (const auto& t : s.Frame()) phases.push_back(t.phase);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST(SdlInput, TouchFingersGetTheirOwnIdsAndSynthesisedMouseEventsAreIgnored) {
    Shell s;
    s.input.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    s.input.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f));
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 180, 640);
    // SDL marks the mouse events it makes from touches with this id. Taking them as well would
    // count one press twice, as finger 0 and as a touch finger.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(s.input.HandleEvent(synthetic));
    auto t = s.Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[0].position, engine::Vector2(180, 640));
    EXPECT_EQ(t[1].fingerId, 2);
    EXPECT_EQ(t[1].position, engine::Vector2(540, 960));
    EXPECT_FALSE(s.input.isDown(0)) << "the touch's mouse echo must not hold finger 0";

    // The first finger lifts; a new one takes the free id, the other keeps its own.
    s.input.HandleEvent(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    // This frame delivers the release of id 1 before the next finger asks for an id.
    s.Frame();
    s.input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    t = s.Frame();
    ASSERT_EQ(t.size(), 2u);
    // Keyed by finger id, so the check does not depend on the order in which the two touches are
    // listed.
    std::map<int, TouchPhase> byFinger{{t[0].fingerId, t[0].phase}, {t[1].fingerId, t[1].phase}};
    EXPECT_EQ(byFinger, (std::map<int, TouchPhase>{{1, TouchPhase::Began}, {2, TouchPhase::Stationary}}));
}

// The drawable is twice the window in each direction, so a point is scaled and then flipped: (90,
// 160) becomes (180, 320) from the top, which is 1280 - 320 = 960 from the bottom.
TEST(SdlInput, HighDpiWindowsMapToDrawablePixels) {
    Shell s;
    s.input.SetSizes(360, 640, 720, 1280);
    EXPECT_EQ(s.input.ToScreen(0, 0), engine::Vector2(0, 1280));
    EXPECT_EQ(s.input.ToScreen(360, 640), engine::Vector2(720, 0));
    EXPECT_EQ(s.input.ToScreen(90, 160), engine::Vector2(180, 960));
}

TEST(SdlInput, TheGameKeysGoDownAndOthersAreLeftAlone) {
    Shell s;
    const struct {
        SDL_Keycode sdl;
        engine::KeyCode key;
    } keys[] = {{SDLK_a, engine::KeyCode::A},         {SDLK_s, engine::KeyCode::S},         {SDLK_d, engine::KeyCode::D},
                {SDLK_p, engine::KeyCode::P},         {SDLK_SPACE, engine::KeyCode::Space}, {SDLK_ESCAPE, engine::KeyCode::Escape},
                {SDLK_HOME, engine::KeyCode::Home}};
    for (const auto& k : keys) {
        EXPECT_TRUE(s.input.HandleEvent(Key(k.sdl)));
        s.Frame();
        // Comparing the whole list also shows that the key of the previous pass is gone after one
        // frame.
        EXPECT_EQ(s.runtime.input.keysDown, std::vector<engine::KeyCode>{k.key});
    }
    EXPECT_FALSE(s.input.HandleEvent(Key(SDLK_q)));
    // No frame runs between the Q press and this repeat, so the empty list below covers both.
    SDL_Event repeat = Key(SDLK_a);
    repeat.key.repeat = 1;
    s.input.HandleEvent(repeat);
    s.Frame();
    EXPECT_TRUE(s.runtime.input.keysDown.empty()) << "a held key goes down once";
}

// Touches on the button still appear in the frame's list; what keeps them from the scene is the
// overUI flag, which is settled by where the press began and not by where it ends.
TEST(SdlInput, APressReleasedOverAButtonClicksItAndNeverReachesTheScene) {
    Shell s;
    engine::GameObject& canvas = engine::UI::CreateCanvas("Canvas");
    engine::GameObject& object = engine::UI::CreateRect("Button", canvas.transform());
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    s.Frame();
    // The button is 100 × 100 reference pixels in the middle of the 720 × 1280 screen.
    auto tap = [&](int x0, int y0, int x1, int y1) {
        // Press and release go in together but come out one per frame, so two frames are run and
        // their touches joined. This also leaves nothing queued for the next tap.
        s.input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, x0, y0));
        s.input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, x1, y1));
        std::vector<engine::Touch> seen = s.Frame();
        for (const engine::Touch& t : s.Frame()) seen.push_back(t);
        return seen;
    };
    // The button covers 310 to 410 across and 590 to 690 up. The press lands on its centre and the
    // release at (365, 635), a little off the press point but still inside.
    const std::vector<engine::Touch> onButton = tap(360, 640, 365, 645);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(onButton.size(), 2u);
    for (const engine::Touch& t : onButton) EXPECT_TRUE(t.overUI) << "began on the button: the scene leaves it alone";
    // The release flips to (40, 1240), well outside the button.
    const std::vector<engine::Touch> offButton = tap(360, 640, 40, 40);
    EXPECT_EQ(clicks, 1) << "released away from the button: no click";
    for (const engine::Touch& t : offButton) EXPECT_TRUE(t.overUI) << "it began on the button all the same";
    for (const engine::Touch& t : tap(40, 40, 360, 640)) EXPECT_FALSE(t.overUI) << "began beside it: the scene's";
    EXPECT_EQ(clicks, 1) << "a press that began elsewhere is no click";
    button.interactable = false;
    // The same spot that clicked before, so only the interactable flag can make the difference.
    tap(360, 640, 360, 640);
    EXPECT_EQ(clicks, 1) << "a button that is not interactable ignores presses";
}

}  // namespace
}  // namespace desktop
