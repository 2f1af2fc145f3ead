#pragma once
// Coin requests between friends who play: what the ask-for-coins popup
// lists, and the receiver's answer to a request.
//
// "get_call_friends.php" ("f": social-network ids joined by ",") answers
// "data" {"invite_object_id", "friends", "requests"}. "friends": one entry
// for each id sent that his network lists as his friend and that plays here,
// {"facebook_id", "name", "location" (current city), "backpack_image_url"
// (his biggest bag, "" without one), "coins", "pending" (1 while the caller
// has an open request to him, else 0)}. "requests": the open requests to the
// caller from such friends, oldest first, {"id", "coins" (the asker's),
// "requested_coins", "request_id" (the social request's id), "facebook_id",
// "name"}, at most kMaxListedRequests.
//
// "accept_request.php" ("r": a request's id, "a": coins) moves a coins from
// the caller's wallet to the asker's and closes the request, a from 0 to the
// smaller of the coins asked and what the caller holds (kCodeTooManyCoins
// above it). "decline_request.php" ("r") closes it and moves nothing. Only
// an open request addressed to the caller by a friend who plays may be
// answered, once; anything else is refused with kCodeNotAllowed and nothing
// is written. The caller is known by his session.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class CoinRequestScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kCallFriendsScript = "get_call_friends.php";
  static constexpr const char* kAcceptScript = "accept_request.php";
  static constexpr const char* kDeclineScript = "decline_request.php";
  // The social network's object that stands for coins.
  static constexpr const char* kCoinObjectId = "trekvale_coins";
  static constexpr int kCodeTooManyCoins = 2;
  static constexpr std::int64_t kMaxListedRequests = 100;

  CoinRequestScripts(Database& db, AccountScripts& accounts);
  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply CallFriends(const ScriptCall& call);
  Reply Answer(const ScriptCall& call, bool accept);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
