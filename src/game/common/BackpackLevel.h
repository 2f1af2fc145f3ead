#pragma once
// One level of the backpack's experience ladder.
#include <cstdint>
#include <memory>

#include "engine/SpriteRenderer.h"

namespace game {

struct BackpackLevel {
  int Number = 0;
  int64_t XpPoints = 0;
  int64_t PointsInLevel = 0;
  std::shared_ptr<engine::Sprite> LevelSprite;
};

}  // namespace game
