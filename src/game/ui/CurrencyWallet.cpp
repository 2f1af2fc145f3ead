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

// Whether a reply answers a change at all: "success" a flag, and a yes
// with the data the script sends (an object) or none. A refusal needs no
// data. Anything else is no answer, asked for again.
bool AnswersChange(const Json& json) {
  const Json* success = JsonReader::Find(json, CurrencyReply::kSuccessKey);
  const std::optional<bool> yes = success ? JsonReader::ToBool(*success) : std::nullopt;
  if (!yes) return false;
  if (!*yes) return true;
  const Json* data = JsonReader::Find(json, CurrencyReply::kDataKey);
  return !data || data->is_object();
}

// The ticket change's code must read; a "not enough" carries the missing
// amount as its data, a done change its object.
bool AnswersTicketChange(const Json& json) {
  const Json* code = JsonReader::Find(json, kCodeKey);
  if (!code || !CurrencyReply::WholeNumber(*code)) return false;
  if (CurrencyReply::WholeNumber(*code) == CurrencyWallet::kCodeNotEnoughTickets)
    return JsonReader::Find(json, CurrencyReply::kSuccessKey) != nullptr;
  return AnswersChange(json);
}

// Every answer of the booster change names the owned count.
bool AnswersBoosterChange(const Json& json) {
  const Json* data = JsonReader::Object(json, CurrencyReply::kDataKey);
  return AnswersChange(json) && data && data->is_object();
}

// A change the backend did not answer, even when asked again: the player
// is told, and his totals are read from the server, whatever the client
// had shown.
void Unanswered(const char* script, const std::optional<Json>& reply) {
  // A reply that did not arrive or read has had the client's own popup.
  if (reply) WwwManager::ReportUnusableReply(script, "the change has no usable answer");
  ReloadAfterChange();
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
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kAddCoinsScript, std::move(fields), AnswersChange,
      [coinsValue, update, callback](const std::optional<Json>& json, bool usable) {
        if (!usable) {
          S().coins -= coinsValue;
          S().shouldRefresh = true;
          Unanswered(kAddCoinsScript, json);
          if (callback) callback(false);
          return;
        }
        if (update) ReloadAfterChange();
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
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kAddTicketsScript,
      FormFields{{kTicketsField, std::to_string(ticketsValue)}}, AnswersTicketChange,
      [ticketsValue, update, callback](const std::optional<Json>& json, bool usable) {
        if (!usable) {
          S().tickets -= ticketsValue;
          S().shouldRefresh = true;
          Unanswered(kAddTicketsScript, json);
          if (callback) callback(false);
          return;
        }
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
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kAddBoostersScript,
      FormFields{{kBoosterTypeField, boosterType},
                 {kBoosterAmountField, std::to_string(boostersValue)}},
      AnswersBoosterChange, [boosterType, callback](const std::optional<Json>& json, bool usable) {
        if (!usable) {
          engine::Debug::LogWarning("The booster change brought no count");
          Unanswered(kAddBoostersScript, json);
          if (callback) callback(false);
          return;
        }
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
  WwwManager::DoPostJsonRetried(WwwManager::API_URL() + kAddEnergyScript,
                                FormFields{{kEnergyField, std::to_string(energy)}}, AnswersChange,
                                [](const std::optional<Json>& json, bool usable) {
                                  if (usable)
                                    RefreshDisplay(true);
                                  else
                                    Unanswered(kAddEnergyScript, json);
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
