/*
 * Keeps the static countdown and splash-time mark readable in bounded, whole-second form, and runs
 * delayed actions as coroutines owned by a host behaviour.
 */
#include "game/host/TimerTool.h"

#include <utility>

#include "engine/core/Behaviour.h"

int TimerTool::AUTOTIMER() {
    // The clamp is written back: a stored 5000 becomes 3600 for later reads too.
    if (AutoTimer >= 3600) AutoTimer = 3600;
    return AutoTimer;
}

void TimerTool::SetLastDateTime() { LastDateTime = engine::Clock::Now(); }

int TimerTool::GetSpawn() {
    engine::DateTime now = engine::Clock::Now();
    if (!LastDateTime) LastDateTime = now;
    return static_cast<int>(now.ToSeconds() - LastDateTime->ToSeconds());
}

engine::Routine TimerTool::Timer(std::function<void()> action, float second, bool affectedByTimeScale) {
    // Scaled waiting stands still while game time is stopped; real-time waiting goes on.
    if (affectedByTimeScale)
        co_await engine::Wait(second);
    else
        co_await engine::WaitRealtime(second);
    if (action) action();
}

void TimerTool::TimerHelper(std::function<void()> action, float second, engine::Behaviour& host, bool flag) {
    host.StartCoroutine(Timer(std::move(action), second, flag));
}
