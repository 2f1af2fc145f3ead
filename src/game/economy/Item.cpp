#include "game/economy/Item.h"

#include <charconv>
#include <string>
#include <system_error>

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyReasons.h"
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

// The reply's code as its text reads as a 32-bit number: kNoCode without
// one, 0 when it does not read.
int CodeOf(const Json& reply) {
  const Json* code = JsonReader::Find(reply, kCodeKey);
  if (!code) return Item::kNoCode;
  const std::optional<std::string> text = JsonReader::ToString(*code);
  if (!text) return 0;
  int32_t value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  return error == std::errc() && stop == end ? value : 0;
}

// What the caller of a purchase, a sale or a use hears: success only for a
// usable reply whose "success" is true, and its code (kNoCode without one).
std::pair<bool, int> Outcome(const std::optional<Json>& json, bool usable) {
  if (!usable || !json) return {false, Item::kNoCode};
  return {JsonReader::Bool(*json, kSuccessKey), CodeOf(*json)};
}

// The kind strings the game knows, each with an icon of its own.
constexpr const char* kKinds[] = {"ENERGY",
                                  "WEATHER",
                                  "TRAVEL",
                                  "WALLET",
                                  "OTHER",
                                  "CRIME",
                                  "LUCK",
                                  Item::kGuitarType,
                                  Item::kSouvenirType,
                                  Item::kTouristShopItemType};

}  // namespace

Item::Hooks& Item::hooks() {
  static Hooks h;
  return h;
}

void Item::RegisterTypeSprites() {
  for (const char* kind : kKinds) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::string(kTypeSpritePrefix) + kind;
    engine::Resources::RegisterSprite(std::string(kTypeSpriteFolder) + sprite->name, sprite);
  }
}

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
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kBuyScript, std::move(fields), Usable,
                                [callback](const std::optional<Json>& json, bool usable) {
                                  if (!usable) ReportUnusable(kBuyScript, json);
                                  // Whatever came, the totals shown are read from the server.
                                  if (CurrencyManager* currency = CurrencyManager::Instance())
                                    currency->Refresh(true);
                                  const auto [success, code] = Outcome(json, usable);
                                  if (callback) callback(success, code);
                                });
}

void Item::Sell(const std::function<void(bool, int)>& callback) const {
  const int64_t price = SellPrice;
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kSellScript, FormFields{{kItemField, std::to_string(Id)}}, Usable,
      [callback, price](const std::optional<Json>& json, bool usable) {
        if (!usable) ReportUnusable(kSellScript, json);
        const auto [success, code] = Outcome(json, usable);
        // Only a sale the server made is counted; a refusal pays nothing.
        if (success) {
          CurrencyManager::LogCoinsReceived(price, CurrencyReasons::ItemShop);
          if (hooks().collectPassMissionScores)
            hooks().collectPassMissionScores(UserPassMissionType::Coins, price);
        }
        if (callback) callback(success, code);
        if (CurrencyManager* currency = CurrencyManager::Instance()) currency->Refresh(true);
      });
}

void Item::Consume(const std::function<void(bool, int)>& callback) const {
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kConsumeScript,
                                FormFields{{kItemField, std::to_string(Id)}}, Usable,
                                [callback](const std::optional<Json>& json, bool usable) {
                                  if (!usable) ReportUnusable(kConsumeScript, json);
                                  const auto [success, code] = Outcome(json, usable);
                                  if (callback) callback(success, code);
                                  if (CurrencyManager* currency = CurrencyManager::Instance())
                                    currency->Refresh(true);
                                });
}

bool Item::IsUsableRightNow() const {
  if (!IsConsumable) return false;
  return ConsumableEnergy < 1 || CurrencyManager::Energy() < CurrencyManager::MaxEnergy();
}

std::shared_ptr<engine::Sprite> Item::GetItemTypeSprite() const {
  const std::string name = kTypeSpritePrefix + ItemTypeString;
  for (const auto& sprite : engine::Resources::LoadAllSprites(kTypeSpriteFolder))
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}

}  // namespace game
