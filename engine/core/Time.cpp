/*
 * Static access to the current runtime's TimeState, looked up on each call, with setters that keep
 * its values in range.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& T() { return Runtime::Current().time; }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero or less keeps the old step, as Frame runs no fixed steps without a positive one.
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds > 0.0f ? seconds : T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
// During fixed steps this is the step's own time, which trails the frame's.
double Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::realtimeSinceStartup() { return T().realtime; }
double Time::fixedTime() { return T().fixedTime; }
std::uint64_t Time::frameCount() { return T().frameCount; }

}  // namespace engine
