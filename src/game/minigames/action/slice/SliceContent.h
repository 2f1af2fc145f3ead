#pragma once
// The fruit slicing job's scene, registered under the job's scene name.
#include "engine/Transform.h"

namespace game {

struct SliceScene {
  static constexpr const char* kSceneName = "SliceGame";
  // Throws start along this span of x, leaning right as their sideways speed
  // does, so that most stay in view.
  static constexpr float kThrowLeftMost = -2;
  static constexpr float kThrowRightMost = 0.5f;
  // Thrown up at 14 to 20 units a second, they peak between 2 below and 3
  // above the middle of the screen.
  static constexpr float kGravityScale = 2;
  static constexpr float kFruitRadius = 0.45f;
  static constexpr float kSlicerRadius = 0.4f;
  // The slicer waits out of sight until the finger first comes down.
  static constexpr engine::Vector3 kSlicerRest{0, -20, 0};
  static constexpr engine::Vector3 kBowlAt{1.6f, -4.1f, 0};
  static constexpr engine::Vector3 kScaleAt{0.2f, -4.4f, -0.1f};
  static constexpr const char* kFruitKinds[] = {"Apple", "Banana", "Orange", "Pear"};
  static constexpr const char* kObstacleName = "Bomb";

  static void Build();
};

void RegisterSliceContent();

}  // namespace game
