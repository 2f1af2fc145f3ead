#pragma once
// The city's souvenir store; for now only whether it is closed.
#include <cstdint>

namespace game {

class SouvenirStore {
 public:
  // The store's menu entry is open once this holds 1.
  static constexpr const char* kMenuPref = "MENU_SOUVENIR_STORE";
  // The game day the store stays closed until, when it was closed.
  static constexpr const char* kLockedUntilDayPref = "SOUVENIR_STORE_LOCKED_UNTIL_DAY";

  // Closed until the stored game day, or while its menu is not open yet.
  static bool StoreLocked();
};

}  // namespace game
