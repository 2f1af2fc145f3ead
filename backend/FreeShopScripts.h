#pragma once
// The free coins of the shop's free card, once per interval.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser and an account
// that has not registered with kCodeNotRegistered. Refusals write nothing.
//
//   "claim_free_shop_item.php"  no fields -> pays kFreeCoins and answers
//                               "data" {"coins", "tickets"}, his new
//                               totals; refused with kCodeTooEarly until
//                               kFreeIntervalSeconds have passed since his
//                               last claim. The amount and the interval are
//                               the server's; the client names neither.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class FreeShopScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kClaimScript = "claim_free_shop_item.php";
  static constexpr int kCodeTooEarly = 1;
  static constexpr std::int64_t kFreeCoins = 250;
  static constexpr std::int64_t kFreeIntervalSeconds = 6 * 3600;

  // Creates the table.
  FreeShopScripts(Database& db, AccountScripts& accounts);
  FreeShopScripts(const FreeShopScripts&) = delete;
  FreeShopScripts& operator=(const FreeShopScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Claim(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
