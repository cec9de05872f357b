#pragma once
// Class-wide clocks: the time since the last splash advertisement, which the SDK manager uses to
// pace them, and actions run after a delay on a host behaviour.
#include <functional>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

namespace engine {
class Behaviour;
}

class TimerTool {
public:
    static inline bool IsHaveShowSplash = false;
    static inline bool IsFirstShowSplash = false;
    static inline bool IsFirstShowInters = true;

    // The local clock's now becomes the last splash time.
    static void SetLastDateTime();
    // Whole seconds from the last splash time to now, truncated toward zero; the first call ever
    // sets that time and answers 0.
    static int GetSpawn();

    // Waits `second` seconds, of game time when `affectedByTimeScale` and of real time otherwise,
    // then runs `action` once.
    static engine::Routine Timer(std::function<void()> action, float second, bool affectedByTimeScale);
    // Starts Timer on `host`, so it ends with the host object.
    static void TimerHelper(std::function<void()> action, float second, engine::Behaviour& host, bool flag);

    // Forgets the last splash time (a new run of the application; tests).
    static void ResetLastDateTime() { LastDateTime.reset(); }

private:
    static inline std::optional<engine::DateTime> LastDateTime;
};
