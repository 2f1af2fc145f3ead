#pragma once
// Items of the player's backpack; for now granting one.
#include <cstdint>
#include <functional>

namespace game {

class Item {
 public:
  static constexpr const char* kGrantScript = "grant_item.php";

  // Asks the backend to give the player the item; true when it did.
  static void Grant(int64_t itemId, const std::function<void(bool)>& callback = {});
};

}  // namespace game
