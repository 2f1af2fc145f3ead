#include "game/events/CityEventReward.h"

#include <optional>
#include <string>

#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {
constexpr const char* kIdField = "i";
constexpr const char* kResultField = "r";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";

// A save's reply the step can act on: a success flag and, on a yes, a
// "data" that is an object when it is sent at all.
bool Usable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, kSuccessKey);
  const std::optional<bool> yes = success ? JsonReader::ToFlag(*success) : std::nullopt;
  if (!yes) return false;
  const Json* data = JsonReader::Find(reply, kDataKey);
  return !*yes || !data || data->is_object();
}
}  // namespace

void CityEventReward::Save(int64_t id, int64_t result, std::function<void(bool)> callback) {
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kSaveScript,
      FormFields{{kIdField, std::to_string(id)}, {kResultField, std::to_string(result)}}, Usable,
      [callback = std::move(callback)](const std::optional<Json>& json, bool usable) {
        if (!usable && json)
          WwwManager::ReportUnusableReply(kSaveScript,
                                          "no success flag, or data that is no object");
        // A refused save answers "success" false: not saved.
        const bool ok = usable && json && JsonReader::Bool(*json, kSuccessKey);
        // Saved or not, the totals shown are the server's.
        if (ok || !usable) CurrencyManager::Refresh(true);
        if (callback) callback(ok);
      });
}

}  // namespace game
