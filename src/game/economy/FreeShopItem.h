#pragma once
// The free card's data as its host reads it from a backend reply.
#include <cstdint>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct FreeShopItem {
  static constexpr const char* kCoinsType = "COINS";

  bool Enabled = false;
  int64_t FreeShopInterval = 0;
  int64_t SecondsLeft = 0;
  // "COINS" for coins; any other text means tickets.
  std::string Type;
  int64_t Amount = 0;
  int32_t ProductIndex = 0;

  bool IsCoins() const { return Type == kCoinsType; }
  // Every member leniently: missing or unreadable ones keep their defaults.
  static FreeShopItem Parse(const Json& json);
};

}  // namespace game
