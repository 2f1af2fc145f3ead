#pragma once
// The daily rewards' list and the coin gift to friends that follows it.
//
// "get_daily_rewards.php" (no fields) answers "data": the streak's days in
// order, each {"id", "day", "reward_amount"}, the amount being the coins,
// then ";" and the tickets when the day gives tickets. It pays nothing.
//
// "get_send_coin_friends.php" ("f": the caller's friends' social ids, "a,b")
// answers "data" {"friends": [{"facebook_id", "name"}]}: those of them his
// own network lists, who play, and whom he has not yet given coins today.
// "send_coins_to_friends.php" ("f": the ticked ids) gives each such friend
// kGiftCoins from the server, once per friend a server day; other ids are
// left out, and a call that gives to nobody though it named someone is
// refused with kCodeNothingSent. The answer's "sent" lists who received.
//
// The caller is known by his session and must have registered.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class DailyScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kRewardsScript = "get_daily_rewards.php";
  static constexpr const char* kFriendsScript = "get_send_coin_friends.php";
  static constexpr const char* kSendScript = "send_coins_to_friends.php";
  static constexpr int kCodeNothingSent = 1;
  static constexpr std::int64_t kGiftCoins = 50;

  struct DayReward {
    std::int64_t day;
    const char* amount;
  };
  static constexpr DayReward kRewards[] = {{1, "100"}, {2, "150"},   {3, "200"},  {4, "150;1"},
                                           {5, "250"}, {6, "300;1"}, {7, "500;2"}};

  DailyScripts(Database& db, AccountScripts& accounts);
  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply Rewards(const ScriptCall& call);
  Reply Friends(const ScriptCall& call);
  Reply Send(const ScriptCall& call);

 private:
  // The accounts of the ids sent that the caller's network lists and that
  // play, in the order sent, with their social ids.
  std::vector<std::pair<std::string, std::int64_t>> Friends(std::int64_t caller,
                                                            const std::vector<std::string>& ids);
  bool GivenToday(std::int64_t caller, std::int64_t friendAccount, std::int64_t day);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
