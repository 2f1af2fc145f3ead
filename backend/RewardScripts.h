#pragma once
// The game's reward scripts: coin and ticket changes, item grants, the street-guitar
// wait a video shortens and the city-cinema film reward.
//
// Every call names the device in "uid"; an unknown device is refused with
// AccountScripts::kCodeUnknownUser and bad fields with kCodeBadFields. The
// client reads only "success" from these replies; the data member carries the
// stored state for tests and tools. Refusals never carry an "error" member.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class RewardScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kAddCoinsScript = "add_coins.php";  // "c": coins, may be negative
  // "t": tickets, may be negative. Too few tickets answers code 1 with the
  // tickets missing as "data", which the client's not-enough popup shows.
  static constexpr const char* kAddTicketsScript = "add_tickets.php";
  static constexpr const char* kGrantItemScript = "grant_item.php";                 // "i": item id
  static constexpr const char* kRemoveGuitarTimeScript = "remove_guitar_time.php";  // "minutes"
  static constexpr const char* kVideoRewardScript = "get_video_reward.php";
  // The totals: "data" {"trekvale_day", "coins", "tickets", "energy"}.
  static constexpr const char* kUserCurrencyScript = "get_user_currency.php";

  // Script codes.
  static constexpr int kCodeNotEnoughCoins = 1;    // the total would drop below zero
  static constexpr int kCodeAlreadyGiven = 2;      // item owned, or today's film already paid
  static constexpr int kCodeNotEnoughTickets = 1;  // the ticket total would drop below zero

  // Limits on what one call may ask for.
  static constexpr std::int64_t kMaxCoinChange = 1000000;
  static constexpr std::int64_t kMaxCoins = 1000000000;
  static constexpr std::int64_t kMaxTicketChange = 10000;
  static constexpr std::int64_t kMaxTickets = 1000000;
  static constexpr std::int64_t kMaxItemId = 1000000;
  static constexpr std::int64_t kMaxGuitarMinutes = 24 * 60;

  RewardScripts(Database& db, AccountScripts& accounts);

  // Every script this class answers; the handlers share one instance.
  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply AddCoins(const ScriptCall& call);
  Reply AddTickets(const ScriptCall& call);
  Reply GrantItem(const ScriptCall& call);
  Reply RemoveGuitarTime(const ScriptCall& call);
  Reply VideoReward(const ScriptCall& call);
  Reply UserCurrency(const ScriptCall& call);

 private:
  // The account of the calling device, or none.
  std::optional<std::int64_t> FindAccount(const ScriptCall& call);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
