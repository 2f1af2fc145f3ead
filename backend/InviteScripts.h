#pragma once
// The Pad's invite reward: friends who joined through a player's invite
// link, and the tickets he claims each time their count reaches the target.
//
//   "claim_invite_friends_reward.php"  no fields of its own -> "data"
//        {"tickets": kInviteTickets, "invites": the friends left over}
//
// The count is the server's own: every player starts with kSeededJoins
// friends of the loopback world (no second phone joins here), and every
// registered account whose first referrer names one of his device ids
// adds one. A claim pays kInviteTickets once per kFriendsToInvite friends,
// one target a claim, and lowers his count by the target; with fewer
// friends it is refused with AccountScripts::kCodeNotAllowed and writes
// nothing. An unknown device gets kCodeUnknownUser, one that has not
// registered kCodeNotRegistered. "get_pad.php" reports the counts
// (InviteScripts::Counts).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class InviteScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kClaimScript = "claim_invite_friends_reward.php";
  static constexpr std::int64_t kFriendsToInvite = 5;
  static constexpr std::int64_t kInviteTickets = 10;
  static constexpr std::int64_t kSeededJoins = 7;

  InviteScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // Creates the table of paid-out friends if there is none.
  static void CreateTables(Database& db);
  // The friends who joined through his link and were not paid out yet.
  static std::int64_t FriendsLeft(Database& db, std::int64_t accountId);
  // The Pad's "invites" object: "invites", "friends_to_invite",
  // "ticket_reward".
  static nlohmann::ordered_json Counts(Database& db, std::int64_t accountId);

 private:
  Reply Claim(const ScriptCall& call);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
