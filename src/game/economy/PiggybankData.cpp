/*
 * Keeps the saved coins within the remote maximum and opens the purchase window when they reach
 * it. IncreaseAmount adds coins and, on filling up, hands over to StartPurchaseTimer, which sets
 * the deadline and schedules the reminder push. Expired compares that deadline with the same
 * clock.
 */
#include "game/economy/PiggybankData.h"

#include <limits>
#include <string>

#include "game/common/DateTime.h"
#include "game/common/DateTimeExtension.h"
#include "game/common/LongExtension.h"
#include "game/common/TrekvaleManager.h"

namespace game {
namespace {

constexpr const char* kPushPrefix = "🐷💰 ";
constexpr const char* kPushTerm = "PIGGY_PUSH";
constexpr int kPushHoursBeforeEnd = 3;
constexpr int64_t kSecondsPerHour = 3600;

int64_t NowSeconds() { return DateTimeExtension::ToUtcUnixTimestamp(DateTime::Now()); }

}  // namespace

std::optional<PiggySettings> PiggybankData::Settings() { return PiggySettings::Settings(); }

bool PiggybankData::Full() const {
  std::optional<PiggySettings> s = Settings();
  return s && Amount >= s->MaxAmount;
}

bool PiggybankData::Expired() const { return ExpiresAt >= 1 && NowSeconds() >= ExpiresAt; }

bool PiggybankData::IncreaseAmount(int64_t amount) {
  std::optional<PiggySettings> s = Settings();
  // Without limits there is no maximum to respect, so nothing is added.
  if (!s || Amount >= s->MaxAmount) return false;
  int64_t sum = 0;
  // A stored amount can be anything the backend sent; never overflow.
  if (__builtin_add_overflow(Amount, amount, &sum))
    sum = amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  if (sum < s->MaxAmount) {
    Amount = sum;
    return true;
  }
  // With a maximum of 1000, adding 50 to 980 stores 1000 and drops the other 30.
  Amount = s->MaxAmount;
  StartPurchaseTimer();
  SeenFull = false;
  return true;
}

void PiggybankData::StartPurchaseTimer() {
  std::optional<PiggySettings> s = Settings();
  // A 24-hour setting puts the deadline 86400 seconds ahead and the push 21 hours ahead. Without
  // settings the hours are 0 and the window ends as it starts.
  const int64_t hours = s ? s->PurchaseTimerHours : 0;
  ExpiresAt = NowSeconds() + hours * kSecondsPerHour;
  DateTime fire = LongExtension::ToLocalDateTime(ExpiresAt) - TimeSpan(kPushHoursBeforeEnd, 0, 0);
  TrekvaleManager::SchedulePush(kPushKey,
                                kPushPrefix + TrekvaleManager::GetTranslatedTerm(kPushTerm), fire);
}

}  // namespace game
