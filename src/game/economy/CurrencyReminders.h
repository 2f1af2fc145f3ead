#pragma once
// The local reminders the currency record schedules: energy refilled, at
// the full time and 12 h and 48 h later, and the street guitar's claim.
#include <cstdint>

namespace game {

class CurrencyReminders {
 public:
  static constexpr const char* kEnergyPushKeys[] = {"ENERGY_REFILLED_1", "ENERGY_REFILLED_2",
                                                    "ENERGY_REFILLED_3"};
  static constexpr const char* kEnergyPushTerm1 = "ENERGY_REFILLED_PUSH1";
  static constexpr const char* kEnergyPushTerm2 = "ENERGY_REFILLED_PUSH2";
  static constexpr const char* kGuitarPushKey = "PUSH_CLAIM_GUITAR";
  static constexpr const char* kGuitarPushTerm = "Push/PUSH_CLAIM_GUITAR";
  static constexpr const char* kGuitarPushSign = "\xF0\x9F\x8E\xB8 ";  // guitar
  // Reminders closer than this are not worth one.
  static constexpr int64_t kPushMinSeconds = 60;

  // The energy reminders for the record's full time when the reply told
  // it and it is far enough off; else none stays scheduled.
  static void ScheduleEnergy(bool received);
  // The guitar's reminder, when its claim is far enough off.
  static void ScheduleGuitar(int64_t secondsLeft);
};

}  // namespace game
