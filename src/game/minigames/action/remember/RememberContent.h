#pragma once
// The memory job's scene, registered under the job's scene name: the board
// the grid of cells is built on, the line of stars and errors above it and
// the button for a new round below.
#include "engine/Transform.h"

namespace game {

struct RememberScene {
  static constexpr const char* kSceneName = "RememberGame";
  static constexpr engine::Vector3 kBoardAt{0, -0.5f, 0};
  static constexpr engine::Vector2 kBoardSize{5.4f, 3.2f};
  // A cell's width, which is also the step between cells.
  static constexpr float kCellSize = 0.62f;
  static constexpr engine::Vector3 kDisplayAt{0, 2, -0.1f};
  static constexpr engine::Vector3 kRestartAt{0, -3.2f, 0};

  static void Build();
};

void RegisterRememberContent();

}  // namespace game
