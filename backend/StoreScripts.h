#pragma once
// The item store's shelves.
//
//   "get_store.php"  "weather" 1 sun, 2 rain, 3 snow, 4 cloud; "it" "1"
//                    while the client has no backpack on record -> "data"
//                    {"items_recommended", "items_popular",
//                    "items_premium", "items"}, each a list of entries
//                    {"id", "image_url", "name", "local_name",
//                    "local_description", "coins_price", "sell_price",
//                    "amount", "consumable", "consumable_energy",
//                    "item_type", and "scene_name" when using it opens a
//                    popup}.
//
// The shelves are the catalogue's coin items (what "buy_item.php" charges
// in coins), each id on one shelf at most: the weather's own picks first,
// then the popular and premium picks, the rest in the open grid. What he
// owns and cannot own twice is left out; the first backpack is offered
// (first of the recommended row) only while the server's records show him
// without a bag, whatever "it" says. A row holds at most kRowSlots items,
// the slots the store's screen has. Nothing is written.
//
//   "get_store.php"  "wt" 1 to 4 (the tourist center's gift shop) -> "data"
//                    a list of entries {"id", "image_url", "pivot_x",
//                    "pivot_y"}: the seeded goods of that weather
//                    (TouristCenterScripts) that "buy_item.php" sells, each
//                    id once, less what he owns and cannot own twice, at
//                    most kGiftShopSlots of them. "weather" and "wt"
//                    together are bad fields.
//
// The device names itself in "uid" (proved by its session); an unknown one
// is refused with AccountScripts::kCodeUnknownUser, bad fields with
// kCodeBadFields.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class StoreScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kStoreScript = "get_store.php";
  static constexpr std::int64_t kFirstWeather = 1;
  static constexpr std::int64_t kLastWeather = 4;
  static constexpr std::size_t kRowSlots = 3;
  // The tiles the tourist center's shop has.
  static constexpr std::size_t kGiftShopSlots = 4;

  StoreScripts(Database& db, AccountScripts& accounts,
               const std::filesystem::path& seed_dir = TREKVALE_SEED_DIR);
  StoreScripts(const StoreScripts&) = delete;
  StoreScripts& operator=(const StoreScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts,
      const std::filesystem::path& seed_dir = TREKVALE_SEED_DIR);

  Reply Store(const ScriptCall& call);

 private:
  Reply GiftShop(std::int64_t account, const ScriptCall& call);

  Database& db_;
  AccountScripts& accounts_;
  std::map<std::int64_t, std::vector<std::int64_t>> giftShop_;
};

}  // namespace backend
