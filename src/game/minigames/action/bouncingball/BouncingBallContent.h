#pragma once
// The pinball job's scene, registered under the job's scene name: a board
// wider than the standard view (the camera shows x within 8 of the centre),
// the cannon on its left, a goal, a floor, and the shoot and clear buttons
// in the top right corner, where no pin may go.
#include "engine/Transform.h"

namespace game {

struct BouncingBallScene {
  static constexpr const char* kSceneName = "BouncingBallGame";
  // Half the view's height; its half width is 8 on the standard screen.
  static constexpr float kCameraSize = 14.25f;
  static constexpr float kFloorY = -6;
  static constexpr engine::Vector2 kFloorSize{200, 1};
  static constexpr engine::Vector2 kGoalSize{1.4f, 0.6f};
  static constexpr float kBallRadius = 0.25f;
  static constexpr float kBallBounciness = 0.6f;
  static constexpr float kPinRadius = 0.3f;
  // On the cannon: where the ball starts and the point it aims through.
  static constexpr engine::Vector3 kBallStartLocal{0, 0.3f, 0};
  static constexpr engine::Vector3 kMuzzleLocal{0, 0.8f, 0};
  static constexpr engine::Vector3 kShootButtonAt{6.5f, 4.6f, 0};
  static constexpr engine::Vector3 kClearButtonAt{6.5f, 6.6f, 0};
  static constexpr engine::Vector2 kButtonSize{2, 1.4f};
  static constexpr engine::Vector3 kExitButtonAt{6.5f, 12.5f, 0};
  static constexpr engine::Vector3 kCashCounterAt{0, 12, 0};
  static constexpr engine::Vector3 kMultiplierAt{-5, 10, 0};
  static constexpr int kExtraTime = 10;

  static void Build();
};

void RegisterBouncingBallContent();

}  // namespace game
