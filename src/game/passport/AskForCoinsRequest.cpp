/*
 * Reads a friend's coin request from JSON and sends the player's answer to it. Accept runs a chain
 * in which each step starts only when the one before it succeeded: the publish login, the message
 * to the friend, then the backend call in doAcceptRequest. Decline goes to the backend without a
 * login. Both answers end in PostAnswer, which reduces the backend's reply to the one bool the
 * callback receives.
 */
#include "game/passport/AskForCoinsRequest.h"

#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/services/FacebookMethods.h"
#include "game/services/Trekvale.h"

namespace game {
namespace {

constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";

// A missing key and a value that does not convert both give 0, so callers can't tell them from a
// real zero.
int64_t Whole(const Json& data, const char* key) {
  const Json* value = JsonReader::Find(data, key);
  return value ? JsonReader::ToLong(*value).value_or(0) : 0;
}

// Gives an empty string for a missing or unconvertible value, so a partial entry still makes a
// request.
std::string Text(const Json& data, const char* key) {
  const Json* value = JsonReader::Find(data, key);
  return value ? JsonReader::ToString(*value).value_or("") : "";
}

// The reply's "success"; false for no reply or none in it.
void PostAnswer(const char* script, FormFields fields, AskForCoinsRequest::Callback callback) {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + script, std::move(fields),
      [script, callback = std::move(callback)](const std::optional<Json>& reply) {
        const Json* success = reply ? JsonReader::Find(*reply, kSuccessKey) : nullptr;
        // Empty for no reply, no "success" key or an unreadable value, which keeps those apart
        // from a plain false. A flag can exist only when there is a reply, and that makes the
        // later *reply valid.
        const std::optional<bool> flag = success ? JsonReader::ToFlag(*success) : std::nullopt;
        // The server's answer carries his coins: without them it is no
        // answer the popup may close on.
        const bool usable = flag.has_value() && (!flag.value_or(false) ||
                                                 JsonReader::Object(*reply, kDataKey) != nullptr);
        // Success with a data object gives true. Success without one gives false and is reported;
        // a plain refusal or no reply at all gives false without a report.
        const bool yes = usable && flag.value_or(false);
        if (reply && !usable)
          WwwManager::ReportUnusableReply(script, "no success flag, or data that is no object");
        if (callback) callback(yes);
      });
}

}  // namespace

AskForCoinsRequest AskForCoinsRequest::FromJson(const Json& entry) {
  AskForCoinsRequest r;
  r.Id = Whole(entry, "id");
  r.RequestId = Text(entry, "request_id");
  r.FromFacebookId = Text(entry, "facebook_id");
  r.FromName = Text(entry, "name");
  const int64_t asked = Whole(entry, "requested_coins");
  // An amount outside int32_t becomes 0 instead of wrapping in the cast: 3000000000 fits in
  // int64_t but gives 0 here, and so does -1.
  r.RequestedCoins = asked < 0 || asked > INT32_MAX ? 0 : static_cast<int32_t>(asked);
  r.Coins = Whole(entry, "coins");
  return r;
}

void AskForCoinsRequest::Accept(const std::string& fbRequestId, const std::string& fbFromId,
                                int64_t requestId, int64_t amount, const std::string& objectId,
                                Callback callback) {
  // The social request is deleted up front, whatever the later steps bring.
  FacebookMethods::DeleteAppRequest(fbRequestId);
  // Captures by value, as the callback may run after Accept has returned and its reference
  // parameters are gone. It is mutable so that the caller's callback can be moved on to the next
  // step.
  FacebookMethods::LoginPublish([fbFromId, requestId, amount, objectId,
                                 callback = std::move(callback)](bool published) mutable {
    if (!published) {
      if (callback) callback(false);
      return;
    }
    std::string message = TrekvaleManager::GetTranslatedTerm(kSentCoinsTerm);
    if (const size_t at = message.find("[0]"); at != std::string::npos)
      message.replace(at, 3, std::to_string(amount));
    Trekvale::SendCoinsToFriend(message, objectId, fbFromId,
                                [requestId, amount, callback = std::move(callback)](bool sent) {
                                  if (!sent) {
                                    if (callback) callback(false);
                                    return;
                                  }
                                  // This lambda is not mutable, so its captured callback is const
                                  // and is copied here, not moved.
                                  doAcceptRequest(requestId, amount, callback);
                                });
  });
}

void AskForCoinsRequest::Decline(const std::string& fbRequestId, int64_t requestId,
                                 Callback callback) {
  FacebookMethods::DeleteAppRequest(fbRequestId);
  doDeclineRequest(requestId, std::move(callback));
}

void AskForCoinsRequest::doAcceptRequest(int64_t requestId, int64_t amount, Callback callback) {
  PostAnswer(kAcceptScript,
             FormFields{{"r", std::to_string(requestId)}, {"a", std::to_string(amount)}},
             std::move(callback));
}

void AskForCoinsRequest::doDeclineRequest(int64_t requestId, Callback callback) {
  PostAnswer(kDeclineScript, FormFields{{"r", std::to_string(requestId)}}, std::move(callback));
}

}  // namespace game
