#pragma once
// The tyre job's scene, registered under the job's scene name: two levels
// of ground with gaps and spikes ending in a goal, the tyre, and the
// trigger under the track that catches a fall. The camera is widened so
// that the tyre's start, left of the middle, is on screen.
#include <vector>

#include "engine/Transform.h"

namespace game {

struct TyreScene {
  static constexpr const char* kSceneName = "TyreGame";
  // The ground's top; its boxes reach well below, so that a fast fall
  // cannot pass through.
  static constexpr float kGroundTop = 0;
  static constexpr float kGroundDepth = 3;
  static constexpr float kTyreSize = 0.8f;
  static constexpr float kBottomY = -5;
  static constexpr float kViewHalfWidth = 7.5f;
  static constexpr float kJumpForce = 8;
  static constexpr float kDownForce = 600;
  static constexpr engine::Vector2 kGravity{0, -20};

  // A level along x, in its own coordinates: the ground's stretches, the
  // spikes' centres and the goal's x. The tyre starts at x -5.
  struct Span {
    float from;
    float to;
  };
  struct LevelPlan {
    std::vector<Span> ground;
    std::vector<float> spikes;
    float goal;
  };
  static const std::vector<LevelPlan>& Levels();

  static void Build();
};

void RegisterTyreContent();

}  // namespace game
