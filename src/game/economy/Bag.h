#pragma once
// A bag of the bag catalogue and a backpack level. The backpack screens
// read their bag from the backpack reply; these are the plain records.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/SpriteRenderer.h"

namespace game {

struct Bag {
  int64_t Id = 0;
  std::string Name;
  // Capacity.
  int32_t Size = 0;
  int32_t CoinsPrice = 0;
  std::shared_ptr<engine::Sprite> BagSprite;

  Bag(int64_t id, std::string name, int32_t size, int32_t coinsPrice,
      std::shared_ptr<engine::Sprite> bagSprite)
      : Id(id),
        Name(std::move(name)),
        Size(size),
        CoinsPrice(coinsPrice),
        BagSprite(std::move(bagSprite)) {}
};

struct BackpackLevel {
  int32_t Number = 0;
  int64_t XpPoints = 0;
  int64_t PointsInLevel = 0;
  std::shared_ptr<engine::Sprite> LevelSprite;
};

}  // namespace game
