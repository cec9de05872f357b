#pragma once
// The play clock of the gameplay screen: counts the seconds of a game while it runs and shows them
// as hh:mm:ss. Started when a game starts, stopped at game over; never reset by either.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

class TimeManager : public engine::Behaviour {
public:
    engine::Text* timerText = nullptr;
    double timer = 0.0;  // seconds of play

    void StartTimer() { isTimerOngoing = true; }
    void StopTimer() { isTimerOngoing = false; }
    bool IsTimerOngoing() const { return isTimerOngoing; }

    // Each frame while the clock runs.
    void Update() override;
    void Describe(nlohmann::json& out) const override;

    // Hours, minutes and seconds of the span, two digits each; whole days are not shown.
    static std::string Format(double seconds);

private:
    bool isTimerOngoing = false;
    double time = 0.0;  // the span shown last, in whole seconds
};
