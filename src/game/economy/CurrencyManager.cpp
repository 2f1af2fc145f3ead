#include "game/economy/CurrencyManager.h"

#include <string>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/economy/CurrencyState.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/ParameterPassing.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kCoinsField = "c";
constexpr const char* kTicketsField = "t";
constexpr const char* kCodeKey = "code";
constexpr const char* kTimeBasedEnergyField = "tbe";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";
// Members of the currency object.
constexpr const char* kDayMember = "trekvale_day";
constexpr const char* kCoinsMember = "coins";
constexpr const char* kTicketsMember = "tickets";
constexpr const char* kEnergyMember = "energy";

CurrencyState& S() { return engine::World::Current().State<CurrencyState>(); }

}  // namespace

int64_t CurrencyManager::TrekvaleDay() { return S().trekvaleDay; }
void CurrencyManager::SetTrekvaleDay(int64_t day) { S().trekvaleDay = day; }
int64_t CurrencyManager::Energy() { return S().energy; }
int64_t CurrencyManager::Coins() { return S().coins; }
int64_t CurrencyManager::Tickets() { return S().tickets; }
CurrencyManager* CurrencyManager::Instance() {
  return engine::InstanceSlot<CurrencyManager>().get();
}
bool CurrencyManager::Initiated() { return S().initiated; }
bool CurrencyManager::Loading() { return S().loading; }
bool CurrencyManager::ShouldRefresh() { return S().shouldRefresh; }
bool CurrencyManager::ShouldAnimate() { return S().shouldAnimate; }
DateTime CurrencyManager::LastCurrencyRefresh() { return S().lastCurrencyRefresh; }

void CurrencyManager::Refresh(bool animate) {
  S().lastCurrencyRefresh = DateTime::Now();
  S().loading = true;
  S().shouldAnimate = animate;
  const bool timeBased = FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy);
  WwwManager::DoPostJson(WwwManager::API_URL() + kUserCurrencyScript,
                         FormFields{{kTimeBasedEnergyField, timeBased ? "1" : "0"}},
                         [](const std::optional<Json>& json) {
                           const Json* data = json ? JsonReader::Object(*json, kDataKey) : nullptr;
                           if (data && data->is_object()) {
                             RenderCurrency(*data);
                             return;
                           }
                           // Popups poll this before they read the totals; a
                           // failed reload must not keep them waiting.
                           S().loading = false;
                         });
}

void CurrencyManager::RenderCurrency(const Json& dataObject) {
  CurrencyState& s = S();
  s.lastCurrencyRefresh = DateTime::Now();
  s.trekvaleDay = JsonReader::Long(dataObject, kDayMember);
  s.coins = JsonReader::Long(dataObject, kCoinsMember);
  s.tickets = JsonReader::Long(dataObject, kTicketsMember);
  s.energy = JsonReader::Long(dataObject, kEnergyMember);
  s.initiated = true;
  s.shouldRefresh = true;
  s.loading = false;
}

void CurrencyManager::Start() { engine::InstanceSlot<CurrencyManager>() = this; }

void CurrencyManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void CurrencyManager::AddCoins(int64_t coinsValue, bool /*update*/,
                               const std::function<void(bool)>& callback) {
  if (coinsValue == 0) return;
  S().coins += coinsValue;
  WwwManager::DoPostJson(WwwManager::API_URL() + kAddCoinsScript,
                         FormFields{{kCoinsField, std::to_string(coinsValue)}},
                         [coinsValue, callback](const std::optional<Json>& json) {
                           bool ok = json && JsonReader::Bool(*json, kSuccessKey);
                           if (!ok) S().coins -= coinsValue;
                           if (callback) callback(ok);
                         });
}

void CurrencyManager::AddTickets(int64_t ticketsValue, bool update,
                                 const std::function<void(bool)>& callback) {
  if (ticketsValue == 0) return;
  S().tickets += ticketsValue;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kAddTicketsScript,
      FormFields{{kTicketsField, std::to_string(ticketsValue)}},
      [ticketsValue, update, callback](const std::optional<Json>& json) {
        const Json* code = json ? JsonReader::Find(*json, kCodeKey) : nullptr;
        const std::optional<int64_t> value = code ? JsonReader::ToLong(*code) : std::nullopt;
        const bool success = json && JsonReader::Bool(*json, kSuccessKey);
        if (value == kCodeNotEnoughTickets) {
          S().tickets -= ticketsValue;
          S().shouldRefresh = true;
          const Json* data = JsonReader::Find(*json, kDataKey);
          const std::optional<int64_t> missing = data ? JsonReader::ToLong(*data) : std::nullopt;
          if (missing) {
            ShowInsufficientTicketsPopUp(*missing);
          } else {
            engine::Debug::LogWarning("The ticket refusal names no missing amount");
          }
          if (callback) callback(false);
          return;
        }
        if (!success || value != kCodeDone) {
          // A refusal the client has no popup for still takes the tickets
          // back, so the caller never waits on an answer that never comes.
          if (json && success)
            engine::Debug::LogWarning("Unknown ticket reply code; the tickets are taken back");
          S().tickets -= ticketsValue;
          S().shouldRefresh = true;
          if (callback) callback(false);
          return;
        }
        if (update) Refresh();
        if (callback) callback(true);
      });
}

void CurrencyManager::ShowInsufficientTicketsPopUp(int64_t amount) {
  ParameterPassing::PutParameter(kAmountParameter, std::to_string(amount));
  if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(kNotEnoughTicketsPopup);
}

void CurrencyManager::AdSeen() {
  DateTime now = DateTime::Now();
  engine::PlayerPrefs::SetString(kLastAdSeenPref, std::to_string(now.Ticks()));
  std::string dayKey = std::string(kAdsCountDayPrefix) + std::to_string(now.Year()) +
                       std::to_string(now.Month()) + std::to_string(now.Day());
  engine::PlayerPrefs::SetInt(dayKey, engine::PlayerPrefs::GetInt(dayKey) + 1);
  engine::PlayerPrefs::SetInt(kAdsCountPref, engine::PlayerPrefs::GetInt(kAdsCountPref) + 1);
}

}  // namespace game
