#pragma once
// The paddle job's scene, registered under the job's scene name.
#include "engine/Transform.h"

namespace game {

struct PongScene {
  static constexpr const char* kSceneName = "PongGame";
  static constexpr engine::Vector2 kPaddleSize{0.3f, 2.0f};
  static constexpr float kBallRadius = 0.2f;

  static void Build();
};

void RegisterPongContent();

}  // namespace game
