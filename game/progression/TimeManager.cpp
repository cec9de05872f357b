#include "game/progression/TimeManager.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void TimeManager::Update() {
    if (!isTimerOngoing) return;
    timer += engine::Time::deltaTime();
    time = std::floor(timer);
    if (timerText) timerText->text = Format(timer);
}

std::string TimeManager::Format(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;  // NaN too
    long long whole = static_cast<long long>(seconds);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (whole / 3600) % 24, (whole / 60) % 60, whole % 60);
    return buf;
}

void TimeManager::Describe(nlohmann::json& out) const {
    out["timer"] = timer;
    out["isTimerOngoing"] = isTimerOngoing;
    out["time"] = Format(time);
}
