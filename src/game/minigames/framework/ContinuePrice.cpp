/*
 * Asks the backend for the price of a continue and turns its JSON reply into a whole number of
 * tickets. Fetch posts the request and passes the reply to Read, which yields no value for
 * anything it cannot accept. The callback is run with or without a price, and the offer relies on
 * that to close itself instead of staying behind its loading cover.
 */
#include "game/minigames/framework/ContinuePrice.h"

#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "game/common/JsonReader.h"
#include "game/jobs/Job.h"
#include "game/net/WwwManager.h"

namespace game {

std::optional<int32_t> ContinuePrice::Read(const std::optional<std::string>& reply) {
  if (!reply) {
    engine::Debug::LogWarning(kFailedLog);
    return std::nullopt;
  }
  const std::optional<Json> root = JsonReader::ParseObject(*reply);
  const Json* success = root ? JsonReader::Find(*root, "success") : nullptr;
  // A missing or unreadable flag counts as failure. Passing this check also means the root was
  // parsed, which the lookup below depends on.
  if (!success || !JsonReader::ToFlag(*success).value_or(false)) {
    engine::Debug::LogWarning(kFailedLog);
    return std::nullopt;
  }
  const Json* data = JsonReader::Find(*root, "data");
  const Json* tickets = data ? JsonReader::Find(*data, kTicketsKey) : nullptr;
  const std::optional<int64_t> price = tickets ? Job::WholeNumber(*tickets) : std::nullopt;
  // A negative price would turn the spend into a grant.
  if (!price || *price < 0 || *price > std::numeric_limits<int32_t>::max()) {
    engine::Debug::LogWarning(kBadPriceLog);
    return std::nullopt;
  }
  // The range check makes this cast lossless: 3000000000 is turned away above, while 0 passes and
  // means a free continue.
  return static_cast<int32_t>(*price);
}

void ContinuePrice::Fetch(Callback callback) {
  WwwManager::DoPost(WwwManager::API_URL() + kScript, std::nullopt,
                     [callback = std::move(callback)](const std::optional<std::string>& reply) {
                       const std::optional<int32_t> price = Read(reply);
                       // None came with its popup already; a reply without a
                       // price is told here, so the closing offer is explained.
                       if (reply && !price)
                         WwwManager::ReportUnusableReply(kScript,
                                                         "no price in tickets in the reply");
                       if (callback) callback(price);
                     });
}

}  // namespace game
