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
};

}  // namespace engine
