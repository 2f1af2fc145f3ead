#pragma once
// The static-looking clock the game reads; it moves only with World::Step.
namespace engine {

class Time {
 public:
  static double time();
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double realtimeSinceStartup();
  static double fixedTime();
  static double fixedDeltaTime();
  static void set_fixedDeltaTime(double v);
  static long frameCount();
  static double timeScale();
  static void set_timeScale(double v);
  static int targetFrameRate();
  static void set_targetFrameRate(int fps);
  // Above 0, every frame advances game time by exactly 1/fps seconds
  // (before the time scale), whatever time really passed: for recording
  // frame sequences. 0 turns it off.
  static int captureFramerate();
  static void set_captureFramerate(int fps);
};

}  // namespace engine
