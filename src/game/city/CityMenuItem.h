#pragma once
// A city menu entry. Entries marked day-only work only by day and with
// energy left; the entry redraws itself as enabled or greyed out.
#include "engine/Behaviour.h"

namespace game {

class CityMenuItem : public engine::Behaviour {
 public:
  bool OnlyDay = false;
  // How the entry is drawn now.
  bool ShownEnabled = true;

  void RefreshDayState();
};

}  // namespace game
