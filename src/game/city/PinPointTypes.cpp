/*
 * Turns a place kind into the text that storage keys are built from, so renaming an entry orphans
 * flags already saved.
 */
#include "game/city/PinPointTypes.h"

namespace game {

std::string PinPointTypeName(PinPointTypes type) {
  // Indexed by enum value, so the order must match: 7 gives "SIGHT".
  static constexpr const char* kNames[] = {
      "SINGLEQUESTION",      "JOB_QUIZ",       "JOB_GAME",
      "TRAVEL_CENTER",       "TOURIST_CENTER", "HOTEL",
      "SLEEP_ON_STREET",     "SIGHT",          "QUEST",
      "NEWSPAPER",           "GUITAR",         "SOUVENIR_STORE_CLOSED",
      "SOUVENIR_STORE_OPEN", "MOVIES_CLOSED",  "MOVIES_OPEN",
      "CITY_DIPLOMA",
  };
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

}  // namespace game
