#include "game/city/CityEventReward.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {
constexpr const char* kIdField = "i";
constexpr const char* kResultField = "r";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";
constexpr const char* kUnusableWhy = "no success flag, or data that is no object";

// A reply the step can act on: a success flag and, on a yes, a "data"
// that is an object when it is sent at all.
bool Usable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, kSuccessKey);
  const std::optional<bool> yes = success ? JsonReader::ToFlag(*success) : std::nullopt;
  if (!yes) return false;
  const Json* data = JsonReader::Find(reply, kDataKey);
  return !*yes || !data || data->is_object();
}

// A refusal answers "success" false: only a true one is done.
bool Agreed(const std::optional<Json>& json, bool usable) {
  return usable && json && JsonReader::Bool(*json, kSuccessKey);
}

void Post(const char* script, FormFields fields, std::function<void(bool, bool)> done) {
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + script, std::move(fields), Usable,
      [script, done = std::move(done)](const std::optional<Json>& json, bool usable) {
        if (!usable && json) WwwManager::ReportUnusableReply(script, kUnusableWhy);
        done(Agreed(json, usable), usable);
      });
}
}  // namespace

float CityEventReward::Progress() const {
  if (MinResult <= 0) return 1.0f;
  return std::clamp(static_cast<float>(UserResult) / static_cast<float>(MinResult), 0.0f, 1.0f);
}

void CityEventReward::Start(std::function<void(bool)> callback) {
  // The record may be gone by the reply; a mission made outside a shared
  // record is marked by its caller.
  std::weak_ptr<CityEventReward> self = weak_from_this();
  Post(kStartScript, FormFields{{kIdField, std::to_string(Id)}},
       [self, callback = std::move(callback)](bool ok, bool) {
         if (auto mission = self.lock(); mission && ok) mission->Started = true;
         if (callback) callback(ok);
       });
}

void CityEventReward::Save(int64_t id, int64_t result, std::function<void(bool)> callback) {
  Post(kSaveScript,
       FormFields{{kIdField, std::to_string(id)}, {kResultField, std::to_string(result)}},
       [callback = std::move(callback)](bool ok, bool usable) {
         // Saved or not, the totals shown are the server's.
         if (ok || !usable) CurrencyManager::Refresh(true);
         if (callback) callback(ok);
       });
}

void CityEventReward::Claim(int64_t id, std::function<void(bool)> callback) {
  Post(kClaimScript, FormFields{{kIdField, std::to_string(id)}},
       [callback = std::move(callback)](bool ok, bool) {
         if (callback) callback(ok);
       });
}

}  // namespace game
