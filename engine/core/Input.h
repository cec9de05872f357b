#pragma once
// The touches and keys of the current frame. The shell, tests and the driver queue input; each
// frame takes at most one queued touch per finger, so a began, moved and ended queued together
// arrive in three consecutive frames.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};  // screen pixels, origin bottom-left, y up
    TouchPhase phase = TouchPhase::Began;
    // The finger went down on an active UI element (set by the UI when the frame takes the touch,
    // for every phase of that finger until it lifts): the interface has it, the scene does not.
    bool overUI = false;
};

enum class KeyCode { A, S, D, P, Space, Escape, Home, F11 };

struct InputState {
    std::deque<Touch> queuedTouches;
    std::vector<KeyCode> queuedKeys;
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown;
    void BeginFrame();
};

class Input {
public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKeyDown(KeyCode key);

    static void QueueTouch(const Touch& touch);
    static void QueueKey(KeyCode key);

    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::optional<TouchPhase> PhaseFromName(std::string_view name);
    static std::string_view PhaseName(TouchPhase phase);
};

}  // namespace engine
