#pragma once
// The pipe runner job's scene, registered under the job's scene name. The
// tube and the runner are 3D and lie out of the 2D camera's view, below the
// HUD; the runner's camera is the rig's perspective camera, borrowed.
#include "engine/Transform.h"

namespace game {

struct PipeRunnerScene {
  static constexpr const char* kSceneName = "PipeRunnerGame";
  static constexpr engine::Vector3 kTubeAt{0, -100, 0};
  static constexpr float kPipeRadius = 1;
  static constexpr int kQuads = 16;
  static constexpr float kRingDistance = 1;
  static constexpr float kMinCurveRadius = 4;
  static constexpr float kMaxCurveRadius = 20;
  static constexpr int kMinRings = 4;
  static constexpr int kMaxRings = 10;
  static constexpr int kPipeCount = 4;
  static constexpr int kEmptyPipeCount = 1;
  static constexpr float kSteeringSpeed = 180;
  // How far from the tube axis the runner and the items ride.
  static constexpr float kRideDepth = 0.7f;
  static constexpr float kRunnerRadius = 0.25f;
  static constexpr float kItemRadius = 0.3f;
  // Item template paths, for drivers that place an item.
  static constexpr const char* kGoldNugget = "PipeRunner/GoldNugget";
  static constexpr const char* kBlocker = "PipeRunner/Blocker";
  static constexpr const char* kBooster = "PipeRunner/Booster";

  static void Build();
};

void RegisterPipeRunnerContent();

}  // namespace game
