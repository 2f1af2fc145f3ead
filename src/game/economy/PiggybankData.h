#pragma once
// The piggy bank's part of the user-data record: coins put aside while the
// player plays, and the purchase window a full piggy bank opens.
#include <cstdint>
#include <optional>

#include "game/services/PiggySettings.h"

namespace game {

struct PiggybankData {
  static constexpr const char* kPushKey = "PIGGY_EXPIRES";

  // Local wall-clock seconds since 1970 at which a full piggy bank empties;
  // 0 while not started.
  int64_t ExpiresAt = 0;
  int64_t Amount = 0;
  bool Seen = false;
  bool SeenFull = false;

  // The remote limits; none when the remote settings lack them.
  static std::optional<PiggySettings> Settings();
  // The amount has reached the maximum; false without settings.
  bool Full() const;
  // The purchase window was started and has run out.
  bool Expired() const;

  // Adds coins. A full piggy bank refuses (false). Reaching the maximum caps
  // the amount, starts the purchase window and clears SeenFull.
  bool IncreaseAmount(int64_t amount);
  // Sets ExpiresAt to now plus the purchase hours and schedules the reminder
  // three hours before that moment.
  void StartPurchaseTimer();

  bool operator==(const PiggybankData&) const = default;
};

}  // namespace game
