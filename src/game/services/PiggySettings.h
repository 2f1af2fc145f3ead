#pragma once
// The piggy bank's limits, from the remote setting "piggy_settings".
#include <cstdint>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct PiggySettings {
  static constexpr const char* kMinDayKey = "min_day";
  static constexpr const char* kMaxAmountKey = "max_amount";
  static constexpr const char* kMinAmountKey = "min_amount";
  static constexpr const char* kPurchaseTimerHoursKey = "purchase_timer_hours";

  int MinDay = 0;
  int64_t MaxAmount = 0;
  int64_t MinAmount = 0;
  int PurchaseTimerHours = 0;

  // Read leniently (numbers may come as text); none with the reason when it
  // does not fit.
  static std::optional<PiggySettings> FromJson(const Json& value, std::string& error);
  // The current remote settings; none when missing or unreadable.
  static std::optional<PiggySettings> Settings();
  // Whether the game day has reached MinDay; false without settings.
  static bool Enabled();
};

}  // namespace game
