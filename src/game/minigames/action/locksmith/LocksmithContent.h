#pragma once
// The locksmith job's scene, registered under the job's scene name: the
// padlock with its animations, the dot and the pin on one circle about the
// lock's centre, and the shaking lock pick.
#include "engine/Transform.h"

namespace game {

struct LocksmithScene {
  static constexpr const char* kSceneName = "LocksmithGame";
  static constexpr engine::Vector3 kLockAt{0, -0.5f, 0};
  static constexpr float kCircleRadius = 1.6f;
  // Degrees per second at the start.
  static constexpr float kDotSpeed = 100;
  // Half widths, in degrees.
  static constexpr float kDotWidth = 8;
  static constexpr float kPinWidth = 6;
  static constexpr float kPinStart = 180;
  // The padlock's animator controller.
  static constexpr const char* kPadLockController = "Locksmith/PadLock";
  static constexpr const char* kIdleState = "Idle";

  static void Build();
};

void RegisterLocksmithContent();

}  // namespace game
