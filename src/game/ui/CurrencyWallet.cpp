#include "game/ui/CurrencyWallet.h"

#include <algorithm>
#include <optional>

#include "engine/Debug.h"
#include "game/common/CurrencyReply.h"
#include "game/common/CurrencyState.h"
#include "game/common/ParameterPassing.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

constexpr const char* kCoinsField = "c";
constexpr const char* kTicketsField = "t";
constexpr const char* kBoosterTypeField = "b";
constexpr const char* kBoosterAmountField = "a";
constexpr const char* kEnergyField = "e";
constexpr const char* kCodeKey = "code";
constexpr const char* kAmountKey = "amount";

CurrencyState& S() { return CurrencyState::Current(); }

bool DisplayShown() {
  const auto& shown = CurrencyWallet::hooks().displayShown;
  return shown && shown();
}

// A change reloads the totals through the city's display when there is
// one, else without it.
void ReloadAfterChange() {
  if (CurrencyWallet::RefreshDisplay(true)) return;
  if (const auto& reload = CurrencyWallet::hooks().reloadTotals) reload();
}

}  // namespace

CurrencyWallet::Hooks& CurrencyWallet::hooks() {
  static Hooks h;
  return h;
}

bool CurrencyWallet::RefreshDisplay(bool animate) {
  if (!DisplayShown()) return false;
  if (hooks().refresh) hooks().refresh(animate);
  return true;
}

void CurrencyWallet::AddCoins(int64_t coinsValue, bool update,
                              const std::function<void(bool)>& callback,
                              const std::string& source) {
  if (coinsValue == 0) return;
  S().coins += coinsValue;
  FormFields fields{{kCoinsField, std::to_string(coinsValue)}};
  if (!source.empty()) fields.Set(kSourceField, source);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kAddCoinsScript, std::move(fields),
      [coinsValue, update, callback](const std::optional<Json>& json) {
        if (json && update) ReloadAfterChange();
        // Only a plain yes keeps the coins: a refusal keeps nothing taken
        // or given.
        if (json && CurrencyReply::SuccessTrue(*json)) {
          if (callback) callback(true);
          return;
        }
        if (json && JsonReader::Has(*json, CurrencyReply::kSuccessKey))
          engine::Debug::LogWarning("The coin change was refused; the coins are taken back");
        S().coins -= coinsValue;
        S().shouldRefresh = true;
        if (callback) callback(false);
      });
}

void CurrencyWallet::AddTickets(int64_t ticketsValue, bool update,
                                const std::function<void(bool)>& callback) {
  if (ticketsValue == 0) return;
  S().tickets += ticketsValue;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kAddTicketsScript,
      FormFields{{kTicketsField, std::to_string(ticketsValue)}},
      [ticketsValue, update, callback](const std::optional<Json>& json) {
        const Json* code = json ? JsonReader::Find(*json, kCodeKey) : nullptr;
        // No code, or one that does not read, is no known code.
        const int64_t value = code ? CurrencyReply::WholeNumber(*code).value_or(-1) : -1;
        const bool success = json && CurrencyReply::SuccessTrue(*json);
        if (success && value == kCodeNotEnoughTickets) {
          S().tickets -= ticketsValue;
          S().shouldRefresh = true;
          const Json* data = JsonReader::Find(*json, CurrencyReply::kDataKey);
          const std::optional<int32_t> missing =
              data ? CurrencyReply::Whole32(*data) : std::nullopt;
          if (missing.has_value()) {
            ShowInsufficientTicketsPopUp(missing.value());
          } else {
            engine::Debug::LogWarning("The ticket refusal names no missing amount");
          }
          if (callback) callback(false);
          return;
        }
        if (!success || value != kCodeDone) {
          // A refusal the client has no popup for still takes the tickets
          // back, so the caller never waits on an answer that never comes.
          if (success)
            engine::Debug::LogWarning("Unknown ticket reply code; the tickets are taken back");
          S().tickets -= ticketsValue;
          S().shouldRefresh = true;
          if (callback) callback(false);
          return;
        }
        if (DisplayShown()) {
          if (update) RefreshDisplay(true);
        } else {
          const Json* data = JsonReader::Object(*json, CurrencyReply::kDataKey);
          S().tickets = data ? CurrencyReply::Lenient64(*data, CurrencyReply::kTicketsMember) : 0;
          S().shouldRefresh = true;
        }
        if (callback) callback(true);
      });
}

void CurrencyWallet::AddBoosters(const std::string& boosterType, int64_t boostersValue,
                                 const std::function<void(bool)>& callback) {
  if (boostersValue == 0) return;
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kAddBoostersScript,
      FormFields{{kBoosterTypeField, boosterType},
                 {kBoosterAmountField, std::to_string(boostersValue)}},
      [boosterType, callback](const std::optional<Json>& json) {
        const Json* success = json ? JsonReader::Find(*json, CurrencyReply::kSuccessKey) : nullptr;
        const Json* data = json ? JsonReader::Object(*json, CurrencyReply::kDataKey) : nullptr;
        if (success && data && data->is_object()) {
          CurrencyState& s = S();
          if (!s.boosters) s.boosters.emplace();
          (*s.boosters)[boosterType] = CurrencyReply::Lenient64(*data, kAmountKey);
          if (callback) callback(JsonReader::ToBool(*success).value_or(false));
          return;
        }
        engine::Debug::LogWarning("The booster change brought no count");
        RefreshDisplay(true);
        if (callback) callback(false);
      });
}

void CurrencyWallet::AddEnergy(int64_t energy) {
  if (energy == 0) return;
  CurrencyState& s = S();
  s.energy += energy;
  if (s.energy > s.maxEnergy) s.energy = s.maxEnergy;
  if (s.energy < 0) s.energy = 0;
  WwwManager::DoPostJson(WwwManager::API_URL() + kAddEnergyScript,
                         FormFields{{kEnergyField, std::to_string(energy)}},
                         [](const std::optional<Json>& json) {
                           if (json) RefreshDisplay(true);
                         });
}

void CurrencyWallet::ShowEnergySpent(int64_t energy) {
  // A missing remote price reads -1: nothing to show then.
  if (energy <= 0) return;
  CurrencyState& s = S();
  s.energy = std::clamp<int64_t>(s.energy - energy, 0, std::max<int64_t>(s.maxEnergy, 0));
  s.shouldRefresh = true;
}

void CurrencyWallet::ShowInsufficientCoinsPopUp(int64_t amount) {
  ParameterPassing::PutParameter(kAmountParameter, std::to_string(amount));
  if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(kNotEnoughCoinsPopup);
}

void CurrencyWallet::ShowInsufficientTicketsPopUp(int64_t amount) {
  ParameterPassing::PutParameter(kAmountParameter, std::to_string(amount));
  if (PopupsManager* stack = PopupsManager::Instance()) stack->ShowPopup(kNotEnoughTicketsPopup);
}

}  // namespace game
