#pragma once
// The penalty kick job's scene, registered under the job's scene name. The
// field is 3D and lies out of the 2D camera's view, below the HUD: its
// objects' positions below are in the field's own space.
#include "engine/Transform.h"

namespace game {

struct SoccerScene {
  static constexpr const char* kSceneName = "SoccerGame";
  static constexpr engine::Vector3 kFieldAt{0, -50, 0};
  static constexpr engine::Vector3 kGoalAt{0, 0, 11};
  static constexpr float kGoalHalfWidth = 5.6f;
  static constexpr float kGoalHeight = 3.6f;
  static constexpr float kBallRadius = 0.22f;
  static constexpr float kBallMass = 0.3f;
  static constexpr engine::Vector3 kKeeperSize{0.8f, 1.9f, 0.5f};
  static constexpr float kKeeperDepth = -0.6f;  // in front of the goal line
  // Where the camera of each shooting spot stands, from the spot.
  static constexpr engine::Vector3 kCameraFromSpot{0, 1.83f, -5.7f};
  static constexpr const char* kGoalWords = "GOAL!";
  static constexpr const char* kTimesTwoWords = "x2";
  static constexpr const char* kMissWords = "MISS!";
  static constexpr const char* kSaveWords = "SAVED!";

  static void Build();
};

void RegisterSoccerContent();

}  // namespace game
