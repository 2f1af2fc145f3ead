/*
 * Reads the piggy bank's limits from the remote configuration and compares the game day with them.
 */
#include "game/services/PiggySettings.h"

#include "game/common/CurrencyState.h"
#include "game/services/FirebaseManager.h"

namespace game {

std::optional<PiggySettings> PiggySettings::FromJson(const Json& value, std::string& error) {
  RemoteValueReader in(value, error);
  PiggySettings s;
  if (!in.IsObject()) return std::nullopt;
  in.Read(kMinDayKey, s.MinDay);
  in.Read(kMaxAmountKey, s.MaxAmount);
  in.Read(kMinAmountKey, s.MinAmount);
  in.Read(kPurchaseTimerHoursKey, s.PurchaseTimerHours);
  // One unreadable value rejects the whole set, so callers never get a partly filled one.
  if (!in.ok()) return std::nullopt;
  return s;
}

std::optional<PiggySettings> PiggySettings::Settings() {
  return FirebaseManager::GetRemoteConfigValue<PiggySettings>(FirebaseManager::kPiggySettings);
}

bool PiggySettings::Enabled() {
  std::optional<PiggySettings> s = Settings();
  // The first day counts: with a MinDay of 3, day 2 gives false and day 3 true.
  return s && CurrencyState::Current().trekvaleDay >= s->MinDay;
}

}  // namespace game
