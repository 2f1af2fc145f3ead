#pragma once
// Which way a 2D velocity points, coarsely.
namespace game {

enum class VelocityDirection {
  Up = 1,
  Down = 2,
  LeftUp = 3,
  LeftDown = 4,
  RightUp = 5,
  RightDown = 6,
};

}  // namespace game
