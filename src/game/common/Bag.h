#pragma once
// A bag the player can carry: what the backpack screens and the helper's
// lookup read.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/SpriteRenderer.h"

namespace game {

struct Bag {
  int64_t Id = 0;
  std::string Name;
  int Size = 0;
  int CoinsPrice = 0;
  std::shared_ptr<engine::Sprite> BagSprite;
};

}  // namespace game
