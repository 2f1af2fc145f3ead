#pragma once
// The firefighter job's scene, registered under the job's scene name.
#include "engine/Transform.h"

namespace game {

struct FirefighterScene {
  static constexpr const char* kSceneName = "FirefighterGame";
  // A building of three floors of three windows, above where the jet
  // comes in, so that it starts on none.
  static constexpr int kColumns = 3;
  static constexpr int kRows = 3;
  static constexpr float kLeftX = -1.4f;
  static constexpr float kTopY = 2.6f;
  static constexpr float kColumnStep = 1.4f;
  static constexpr float kRowStep = 1.4f;
  static constexpr engine::Vector2 kWindowSize{1.0f, 1.0f};
  static constexpr int kMaxTime = 40;

  // Where window `i` is, row by row from the top left.
  static engine::Vector3 WindowAt(int i);
  static void Build();
};

void RegisterFirefighterContent();

}  // namespace game
