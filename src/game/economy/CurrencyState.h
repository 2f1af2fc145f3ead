#pragma once
// The economy record behind CurrencyManager's static calls. It lives in the
// world, so every run (and every test) starts from the defaults; only
// CurrencyManager writes it.
#include <cstdint>

#include "game/common/DateTime.h"

namespace game {

struct CurrencyState {
  // True after the first render of a currency object.
  bool initiated = false;
  // The HUD redraws on the next frame; that redraw counts up when
  // shouldAnimate is set.
  bool shouldRefresh = false;
  bool shouldAnimate = false;
  // A reload started by Refresh is on its way.
  bool loading = false;
  // The player's game day (1 on the first day).
  int64_t trekvaleDay = 0;
  int64_t coins = 0;
  int64_t energy = 0;
  int64_t tickets = 0;
  // When the totals were last asked for or rendered.
  DateTime lastCurrencyRefresh;
};

}  // namespace game
