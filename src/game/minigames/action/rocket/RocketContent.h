#pragma once
// The rocket launch job's scene, registered under the job's scene name:
// three levels, each a path across the bottom of the screen with its queue
// of rockets and targets above; the third level's queue opens with a
// multi-rocket of three parts.
#include <vector>

#include "engine/Color.h"
#include "engine/Transform.h"

namespace game {

struct RocketScene {
  static constexpr const char* kSceneName = "RocketGame";
  // Every level's path: a closed loop of two segments across the bottom,
  // from and back to its left end.
  static constexpr engine::Vector3 kPath[] = {{-2, -3.2f, 0}, {-1, -1.8f, 0}, {1, -1.8f, 0},
                                              {2, -3.2f, 0},  {1, -4.6f, 0},  {-1, -4.6f, 0},
                                              {-2, -3.2f, 0}};
  static constexpr float kTargetRadius = 0.5f;
  // A part of the multi-rocket points this many degrees either side of its
  // carrier.
  static constexpr float kPartSpread = 25;
  static constexpr engine::Vector3 kFireButtonAt{2.1f, -0.9f, 0};
  // A rocket's look before it is first in the queue.
  static constexpr engine::Color kQueuedTint{0.55f, 0.55f, 0.6f, 1};

  struct LevelPlan {
    std::vector<engine::Vector3> targets;
    // The queue: true for a multi-rocket.
    std::vector<bool> multi;
    std::vector<float> passSeconds;
    std::vector<float> spinDegrees;
  };
  static const std::vector<LevelPlan>& Levels();

  static void Build();
};

void RegisterRocketContent();

}  // namespace game
