#pragma once
// Frame and game time of the running loop. Inside FixedUpdate and the physics step, deltaTime is
// the fixed step.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0.0;              // game time, scaled
    double unscaledTime = 0.0;
    double realtime = 0.0;          // real seconds since start-up, as the loop's clock says
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stalled frame never runs more than this much game time
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double fixedTime();
    static std::uint64_t frameCount();
};

}  // namespace engine
