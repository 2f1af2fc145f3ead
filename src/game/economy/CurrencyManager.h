#pragma once
// The player's economy record. For now it holds the game-day counter that
// the request cache and the remote settings read; the totals and their
// operations grow here.
#include <cstdint>

namespace game {

class CurrencyManager {
 public:
  // The player's game day (1 on the first day), as loaded from the backend.
  static int64_t& TrekvaleDay();
};

}  // namespace game
