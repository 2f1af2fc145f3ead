/*
 * Reads and writes the clock state of the current world, looked up on each call, so a change of
 * world changes the clock too. During a fixed step, time and deltaTime give the fixed values, so
 * the same game code works in both kinds of update.
 */
#include "engine/Time.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {
namespace {
TimeState& T() { return World::Current().time(); }
}  // namespace

double Time::time() { return T().inFixedStep ? T().fixedTime : T().time; }
double Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
double Time::fixedTime() { return T().fixedTime; }
double Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Keeps the step above zero: setting 0 stores 0.0001.
void Time::set_fixedDeltaTime(double v) { T().fixedDeltaTime = std::max(1e-4, v); }
long Time::frameCount() { return T().frameCount; }
double Time::timeScale() { return T().timeScale; }
void Time::set_timeScale(double v) { T().timeScale = std::max(0.0, v); }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::set_targetFrameRate(int fps) { T().targetFrameRate = fps; }
int Time::captureFramerate() { return T().captureFramerate; }
void Time::set_captureFramerate(int fps) { T().captureFramerate = std::max(0, fps); }

}  // namespace engine
