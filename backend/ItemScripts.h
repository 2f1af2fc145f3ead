#pragma once
// The item catalogue as the client reads it, selling one of his items, and
// the picture of a catalogue item.
//
//   "get_item_data.php"  no fields -> {"items": [one entry per catalogue
//                        item]}, without the envelope the other scripts
//                        answer in; a refusal comes in the envelope.
//   "sell_item.php"      "i" item id -> sells one of his stack at the
//                        catalogue's "sell_price" (the client's word on the
//                        price is never asked): the coins go to his wallet,
//                        the stack loses one and its row goes at 0, in one
//                        transaction. "data" {"coins"}: his new total.
//                        Refused with kCodeNotOwned when he has none and
//                        kCodeNotSellable when the item has no sell price.
//   "get_item_url.php"   GET with the query "i": the catalogue item's
//                        picture itself (the client's image loader follows
//                        no redirect); 404 for an id without one. A
//                        catalogue picture is what every player may see, so
//                        no session is asked and nothing is written.
//
// Every posted call names the device in "uid" (proved by its session); an
// unknown device is refused with AccountScripts::kCodeUnknownUser and bad
// fields with kCodeBadFields. A refusal writes nothing. A sale sent again
// with its request id is answered from the first reply (the server's
// replay store), so it pays once.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"
#include "backend/ShopScripts.h"

namespace backend {

class ItemScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kItemDataScript = "get_item_data.php";
  static constexpr const char* kSellItemScript = "sell_item.php";
  static constexpr const char* kItemUrlScript = "get_item_url.php";
  // The query field of the picture's address.
  static constexpr const char* kItemUrlField = "i";

  static constexpr int kCodeNotOwned = ShopScripts::kCodeNotOwned;
  static constexpr int kCodeNotSellable = 6;

  ItemScripts(Database& db, AccountScripts& accounts);
  ItemScripts(const ItemScripts&) = delete;
  ItemScripts& operator=(const ItemScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // The picture's file below the server's images of the item an "i" query
  // names; none for a malformed id, an id the catalogue lacks or an item
  // without a picture.
  static std::optional<std::string> ImageFile(Database& db, const std::string& id);

  Reply ItemData(const ScriptCall& call);
  Reply SellItem(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
