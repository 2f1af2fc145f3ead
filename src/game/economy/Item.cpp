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
}  // namespace

void Item::Grant(int64_t itemId, const std::function<void(bool)>& callback) {
  WwwManager::DoPostJson(WwwManager::API_URL() + kGrantScript,
                         FormFields{{kItemField, std::to_string(itemId)}},
                         [callback](const std::optional<Json>& json) {
                           bool ok = json && JsonReader::Bool(*json, kSuccessKey);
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
  WwwManager::DoPostJson(WwwManager::API_URL() + kBuyScript, std::move(fields),
                         [callback](const std::optional<Json>& json) {
                           if (CurrencyManager* currency = CurrencyManager::Instance())
                             currency->Refresh(true);
                           const bool success = json && JsonReader::Bool(*json, kSuccessKey);
                           const Json* code = json ? JsonReader::Find(*json, kCodeKey) : nullptr;
                           const std::optional<int64_t> value =
                               code ? JsonReader::ToLong(*code) : std::nullopt;
                           if (callback)
                             callback(success, static_cast<int>(value.value_or(kNoCode)));
                         });
}

}  // namespace game
