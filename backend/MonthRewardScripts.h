#pragma once
// The monthly reward calendar: one claim a server day, at most kMaxClaims a
// calendar month (UTC), each paying the month's next tile.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser and an account
// that has not registered with kCodeNotRegistered. Refusals write nothing.
//
//   "get_month_rewards.php"   no fields -> "data" {"claims", "user_date",
//                             "month_name", "last_date_claimed" (after his
//                             first claim of any month), "rewards"}: the
//                             tiles, in order.
//   "claim_month_reward.php"  no fields -> pays tile "claims" and answers
//                             "data" {"claims", "reward"}; refused with
//                             kCodeClaimedToday on a second claim the same
//                             server day and kCodeMonthDone after
//                             kMaxClaims this month.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class MonthRewardScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kGetScript = "get_month_rewards.php";
  static constexpr const char* kClaimScript = "claim_month_reward.php";
  static constexpr int kCodeClaimedToday = 1;
  static constexpr int kCodeMonthDone = 2;
  static constexpr std::int64_t kMaxClaims = 24;

  // One tile: "COINS"/"TICKETS" pay amount, "ITEM" one of item, "BOOSTERS"
  // amount of booster (whose item id is item).
  struct Tile {
    const char* type;
    std::int64_t amount;
    std::int64_t item;
    const char* booster;
    bool golden;
  };
  static const std::vector<Tile>& Tiles();

  // Creates the table.
  MonthRewardScripts(Database& db, AccountScripts& accounts);
  MonthRewardScripts(const MonthRewardScripts&) = delete;
  MonthRewardScripts& operator=(const MonthRewardScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // Whether the account may claim at now: not yet today and fewer than
  // kMaxClaims this month. The city data shows its button by the same rule.
  static bool Available(Database& db, std::int64_t account, std::int64_t now);

  Reply Get(const ScriptCall& call);
  Reply Claim(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
