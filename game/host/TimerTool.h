#pragma once
// Class-wide clocks: the time since the last splash advertisement, which the SDK manager uses to
// pace them, the countdowns and the play-time limit the SDK manager keeps, and actions run after a
// delay on a host behaviour. The wallet (KestroTool) shows the countdowns under its own names.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>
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

    // Run-time state, start values when the application starts, never persisted.
    static inline std::int32_t ADTime = 0;       // seconds left after a prop reward
    static inline std::int32_t GameTime = 3600;  // play-time limit in seconds
    static inline bool IsOpenHealthSystem = false;
    // Stored text keys of the play-time check.
    static constexpr const char* Verified = "verified";
    static constexpr const char* NonAge = "nonage";

    // Automatic-play seconds left, at most 3600; a larger value is clamped by the read.
    static int AUTOTIMER();
    static void SetAUTOTIMER(int seconds) { AutoTimer = seconds; }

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
    static inline std::int32_t AutoTimer = 0;
};
