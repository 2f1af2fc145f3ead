#pragma once
// A coin request a friend has addressed to the player, and the two answers:
// give coins (the social request deleted, a send request to the asker, the
// backend moves the coins) or decline it.
#include <cstdint>
#include <functional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct AskForCoinsRequest {
  static constexpr const char* kAcceptScript = "accept_request.php";
  static constexpr const char* kDeclineScript = "decline_request.php";
  static constexpr const char* kSentCoinsTerm = "Ask for coins/SENT_COINS_MESSAGE";

  using Callback = std::function<void(bool)>;

  int64_t Id = 0;
  std::string RequestId;
  std::string FromFacebookId;
  std::string FromName;
  int32_t RequestedCoins = 0;
  int64_t Coins = 0;

  // One entry of "get_call_friends.php"'s "requests"; numbers 0 when not numbers.
  static AskForCoinsRequest FromJson(const Json& entry);

  static void Accept(const std::string& fbRequestId, const std::string& fbFromId, int64_t requestId,
                     int64_t amount, const std::string& objectId, Callback callback);
  static void Decline(const std::string& fbRequestId, int64_t requestId, Callback callback);
  static void doAcceptRequest(int64_t requestId, int64_t amount, Callback callback);
  static void doDeclineRequest(int64_t requestId, Callback callback);
};

}  // namespace game
