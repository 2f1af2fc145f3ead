#pragma once
// What the canvas fly-in can show and the picture of each kind.
#include <memory>
#include <string>

#include "engine/SpriteRenderer.h"

namespace game {

enum class FastCanvasCurrencyReceivedType {
  Coins = 0,
  Tickets = 1,
  Energy = 2,
  Booster5050 = 3,
  BoosterFreeze = 4,
  BoosterBullseye = 5,
  BoosterNewspaper = 6,
  Item = 7,
  Gem = 8,
};

// The type's name; the number for a value outside the list.
std::string ToString(FastCanvasCurrencyReceivedType type);

struct FastCanvasCurrencyReceivedItemConfig {
  FastCanvasCurrencyReceivedType Type = FastCanvasCurrencyReceivedType::Coins;
  std::shared_ptr<engine::Sprite> Sprite;
};

}  // namespace game
