#include "game/economy/CurrencyManager.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kCoinsField = "c";
constexpr const char* kSuccessKey = "success";

struct CurrencyState {
  int64_t trekvaleDay = 0;
  int64_t energy = 0;
  int64_t coins = 0;
};

CurrencyState& S() { return engine::World::Current().State<CurrencyState>(); }

}  // namespace

int64_t& CurrencyManager::TrekvaleDay() { return S().trekvaleDay; }

int64_t& CurrencyManager::Coins() { return S().coins; }

void CurrencyManager::AddCoins(int64_t coinsValue, bool /*update*/, std::function<void(bool)> callback) {
  if (coinsValue == 0) return;
  S().coins += coinsValue;
  WwwManager::DoPost(WwwManager::API_URL() + kAddCoinsScript,
                     FormFields{{kCoinsField, std::to_string(coinsValue)}},
                     [coinsValue, callback](const std::optional<std::string>& reply) {
                       std::optional<Json> json = reply ? JsonReader::ParseObject(*reply) : std::nullopt;
                       bool ok = json && JsonReader::Bool(*json, kSuccessKey);
                       if (!ok) S().coins -= coinsValue;
                       if (callback) callback(ok);
                     });
}

void CurrencyManager::AdSeen() {
  DateTime now = DateTime::Now();
  engine::PlayerPrefs::SetString(kLastAdSeenPref, std::to_string(now.Ticks()));
  std::string dayKey = std::string(kAdsCountDayPrefix) + std::to_string(now.Year()) +
                       std::to_string(now.Month()) + std::to_string(now.Day());
  engine::PlayerPrefs::SetInt(dayKey, engine::PlayerPrefs::GetInt(dayKey) + 1);
  engine::PlayerPrefs::SetInt(kAdsCountPref, engine::PlayerPrefs::GetInt(kAdsCountPref) + 1);
}

int64_t& CurrencyManager::Energy() { return engine::World::Current().State<CurrencyState>().energy; }

}  // namespace game
