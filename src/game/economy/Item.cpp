#include "game/economy/Item.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {
constexpr const char* kItemField = "i";
constexpr const char* kIntroField = "it";
constexpr const char* kAutoConsumeField = "ac";
constexpr const char* kCoinsPriceField = "cp";
constexpr const char* kTicketsPriceField = "tp";
constexpr const char* kAtField = "at";
constexpr const char* kSuccessKey = "success";
constexpr const char* kCodeKey = "code";
constexpr const char* kDataKey = "data";

// A reply the step can act on: a success flag and, on a yes, a "data" that
// is an object when it is sent at all.
bool Usable(const Json& reply) {
  const Json* success = JsonReader::Find(reply, kSuccessKey);
  const std::optional<bool> yes = success ? JsonReader::ToFlag(*success) : std::nullopt;
  if (!yes) return false;
  const Json* data = JsonReader::Find(reply, kDataKey);
  return !*yes || !data || data->is_object();
}

// A reply that arrived but could not be used is told here; a missing one
// the request client has told already.
void ReportUnusable(const char* script, const std::optional<Json>& reply) {
  if (reply) WwwManager::ReportUnusableReply(script, "no success flag, or data that is no object");
}

}  // namespace

void Item::Grant(int64_t itemId, const std::function<void(bool)>& callback) {
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kGrantScript, FormFields{{kItemField, std::to_string(itemId)}},
      Usable, [callback](const std::optional<Json>& json, bool usable) {
        if (!usable) ReportUnusable(kGrantScript, json);
        const bool ok = usable && json && JsonReader::Bool(*json, kSuccessKey);
        if (callback) callback(ok);
      });
}

void Item::Buy(int64_t itemId, const std::function<void(bool, int)>& callback, bool autoConsume,
               int64_t coinsPrice, int64_t ticketsPrice) {
  FormFields fields{{kItemField, std::to_string(itemId)}};
  if (itemId == kFirstBackpackId && !engine::PlayerPrefs::HasKey(kMenuBackpackPref))
    fields.Set(kIntroField, "1");
  if (autoConsume) fields.Set(kAutoConsumeField, "1");
  fields.Set(kCoinsPriceField, std::to_string(coinsPrice));
  fields.Set(kTicketsPriceField, std::to_string(ticketsPrice));
  fields.Set(kAtField, "1");
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kBuyScript, std::move(fields), Usable,
      [callback](const std::optional<Json>& json, bool usable) {
        if (!usable) ReportUnusable(kBuyScript, json);
        // Whatever came, the totals shown are read from the server.
        if (CurrencyManager* currency = CurrencyManager::Instance()) currency->Refresh(true);
        const bool success = usable && json && JsonReader::Bool(*json, kSuccessKey);
        const Json* code = usable && json ? JsonReader::Find(*json, kCodeKey) : nullptr;
        const std::optional<int64_t> value = code ? JsonReader::ToLong(*code) : std::nullopt;
        if (callback) callback(success, static_cast<int>(value.value_or(kNoCode)));
      });
}

}  // namespace game
