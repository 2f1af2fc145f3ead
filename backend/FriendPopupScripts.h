#pragma once
// What the friend popup asks of a friend who plays, and what it sends him.
//
// "get_friend_info.php" ("f": the friend's social-network id) answers
// "data" {"id", "name", "location_name", "stars", "max_stars", "my_coins"}:
// the friend's user id, name, current city and passport stars, and the
// caller's own coins. "send_coins.php" ("f", "c": the amount) moves c
// coins from the caller's wallet to the friend's, c from 1 to half of what
// the caller holds (kCodeTooManyCoins above it). "create_quiz_match.php"
// ("t": the friend's user id, "j": a job id, 0 for none) opens a duel
// between the two and answers its id in "data"; one open duel a pair, at
// most kMaxOpenMatches a player (kCodeTooMany past it).
//
// A friend is one the caller's network lists (AccountScripts::FriendsOf)
// and who has an account here; anyone else is refused with kCodeNotAllowed
// and nothing is written. The caller is known by his session.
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

class FriendPopupScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kFriendInfoScript = "get_friend_info.php";
  static constexpr const char* kSendCoinsScript = "send_coins.php";
  static constexpr const char* kCreateMatchScript = "create_quiz_match.php";
  static constexpr int kCodeTooManyCoins = 2;
  static constexpr std::int64_t kMaxOpenMatches = 50;
  static constexpr std::int64_t kMaxJobId = 1000000000;

  FriendPopupScripts(Database& db, AccountScripts& accounts);
  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply FriendInfo(const ScriptCall& call);
  Reply SendCoins(const ScriptCall& call);
  Reply CreateMatch(const ScriptCall& call);

 private:
  // The friend's account when the caller's network lists him and he plays.
  std::optional<std::int64_t> FriendAccount(std::int64_t caller, const std::string& friendId);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
