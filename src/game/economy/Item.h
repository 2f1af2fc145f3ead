#pragma once
// Items of the player's backpack: granting one, and buying one at the
// backend's price.
#include <cstdint>
#include <functional>

namespace game {

class Item {
 public:
  static constexpr const char* kGrantScript = "grant_item.php";
  static constexpr const char* kBuyScript = "buy_item.php";
  // Set once the player has a backpack; until then the first one (item 1)
  // is bought as the introductory one.
  static constexpr const char* kMenuBackpackPref = "MENU_BACKPACK";
  static constexpr int64_t kFirstBackpackId = 1;
  // The code handed back when no reply (or no code) came.
  static constexpr int kNoCode = -1;

  // Asks the backend to give the player the item; true when it did.
  static void Grant(int64_t itemId, const std::function<void(bool)>& callback = {});
  // Buys the item; the backend takes its own price, the prices sent only
  // say what the player was shown. With autoConsume an energy item is
  // drunk at once. The totals reload (animated, in a city) before the
  // callback hears the reply's success and code (kNoCode without one).
  static void Buy(int64_t itemId, const std::function<void(bool success, int code)>& callback,
                  bool autoConsume = false, int64_t coinsPrice = -1, int64_t ticketsPrice = -1);
};

}  // namespace game
