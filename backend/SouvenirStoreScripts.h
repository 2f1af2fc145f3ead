#pragma once
// The souvenir store of a city: its shelf, the salesman's bargaining rules,
// and buying from the shelf or selling a carried souvenir at a bargained
// price.
//
//   "get_souvenir_store.php"   "c": his current city (no other) -> "data"
//                              {"settings": the salesman's mood ranges and
//                              bargain factors, "shelf_items": the city's
//                              shelf, "my_items": his souvenirs the salesman
//                              buys back}.
//   "buy_tourist_shop_item.php" "i": a shelf entry of his current city; "p":
//                              Base64 of the offer in decimal; "pt": Base64
//                              of "COINS" or "TICKETS", the entry's own
//                              currency. The offer must lie between
//                              trunc(bargain_buy x list price) and the list
//                              price; the offer is paid and the item granted
//                              in one transaction. "data" {"item_id",
//                              "coins", "tickets"}.
//   "sell_tourist_shop_item.php" "i": an entry whose item he holds; "p":
//                              Base64 of the ask in decimal, between the
//                              entry's sell price (its best one in its sell
//                              city, where he stands) and trunc(bargain_sell x
//                              that). One of his stack goes and the ask is
//                              paid in one transaction. "data" {"coins"}.
//
// Every refusal has "success" false and writes nothing: kCodeBadFields for
// malformed fields, an entry of another city or the wrong currency,
// kCodeBadOffer for a price outside the range, kCodeCannotPay, kCodeNoSpace
// and kCodeNotOwned. A trade sent again with its request id is answered
// from its first reply, so it is made once.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class SouvenirStoreScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kStoreScript = "get_souvenir_store.php";
  static constexpr const char* kBuyScript = "buy_tourist_shop_item.php";
  static constexpr const char* kSellScript = "sell_tourist_shop_item.php";

  static constexpr int kCodeBadOffer = 1;
  static constexpr int kCodeCannotPay = 2;
  static constexpr int kCodeNoSpace = 3;
  static constexpr int kCodeNotOwned = 4;

  // What the salesman pays at least for a list price, and asks at most
  // above a sell price.
  static constexpr float kBargainBuy = 0.8f;
  static constexpr float kBargainSell = 1.2f;

  // Creates the shelf table and stocks every city's shelf once.
  SouvenirStoreScripts(Database& db, AccountScripts& accounts);
  SouvenirStoreScripts(const SouvenirStoreScripts&) = delete;
  SouvenirStoreScripts& operator=(const SouvenirStoreScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // trunc(factor x price) in single precision, as the client's slider has it.
  static std::int64_t Bargained(float factor, std::int64_t price);
  // The text of standard Base64 with padding; none when it is not.
  static std::optional<std::string> FromBase64(const std::string& text);

  Reply Store(const ScriptCall& call);
  Reply Buy(const ScriptCall& call);
  Reply Sell(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
