#include "game/progression/TimeManager.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void TimeManager::Update() {
    if (!isTimerOngoing) return;
    timer += engine::Time::deltaTime();
    time = std::floor(timer + 0.0005);
    if (timerText) timerText->text = Format(timer);
}

std::string TimeManager::Format(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;  // NaN too
    // To the nearest millisecond first: fifty frames of 0.02 s sum to a hair under one second in
    // floats, and the clock must still show 00:00:01.
    const long long whole = static_cast<long long>(std::floor(seconds * 1000.0 + 0.5)) / 1000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
    return buf;
}

void TimeManager::Describe(nlohmann::json& out) const {
    out["timer"] = timer;
    out["isTimerOngoing"] = isTimerOngoing;
    out["time"] = Format(time);
}
