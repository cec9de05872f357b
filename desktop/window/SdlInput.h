#pragma once
// SDL events into the engine's Input: the mouse is finger 0, each SDL touch finger gets a small id
// of its own (1, 2, ...), and the game's keys go down. The frame that takes a touch routes it
// through the UI model (engine/ui/UI.h) as it does the driver's, so a press released over an
// interactable button clicks it and a touch that begins on the interface never reaches the field.
//
// The engine takes one touch per finger per frame, so motion is folded: a finger's queued Moved is
// updated in place until the frame takes it, and a held finger that did not move this frame is
// reported Stationary.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Input.h"

union SDL_Event;

namespace desktop {

class SdlInput {
public:
    // Converts window coordinates to screen pixels (bottom-left origin) for the given sizes.
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);
    // True when the event was input.
    bool HandleEvent(const SDL_Event& event);
    // After the frame's events: queues what the frame should see (Stationary for held fingers).
    void EndEvents();

    // The window-pixel to screen-pixel mapping, exposed for tests.
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    engine::Vector2 NormalizedToScreen(float x, float y) const;

    // Pointer events without SDL, as the event handler produces them (also used by tests).
    void Press(int finger, engine::Vector2 screen);
    void Move(int finger, engine::Vector2 screen);
    void Release(int finger, engine::Vector2 screen, bool canceled = false);
    void Key(engine::KeyCode key);

    bool isDown(int finger) const { return fingers_.count(finger) != 0; }

private:
    struct Finger {
        engine::Vector2 position{0.0f};
        bool reported = false;  // something was queued for it since the last EndEvents
    };
    int FingerFor(std::int64_t sdlFinger, bool create);
    void Queue(int finger, engine::TouchPhase phase, engine::Vector2 position);

    std::map<int, Finger> fingers_;
    std::map<std::int64_t, int> sdlFingers_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int windowH_ = 1280, drawableW_ = 720, drawableH_ = 1280;
};

}  // namespace desktop
