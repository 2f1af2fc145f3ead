#include "game/city/CityMenuItem.h"

#include "game/economy/CurrencyManager.h"
#include "game/startup/Player.h"

namespace game {

void CityMenuItem::RefreshDayState() {
  bool usable = CurrencyManager::Energy() >= 1 && Player::Data().timeStatus != DayTime::Night;
  ShownEnabled = !OnlyDay || usable;
}

}  // namespace game
