#pragma once
// The city's encounters; for now only the one waiting to be shown, which
// start-up forgets so that a new session starts without it.
#include <cstdint>
#include <optional>

namespace game {

struct Encounter {
  int64_t id = 0;
};

class EncountersManager {
 public:
  static constexpr const char* kEncounterPopup = "EncounterPopup";
  // The encounter waiting to be shown in the city, or none.
  static std::optional<Encounter>& NextEncounter();
  // Opens the encounter popup when an encounter is waiting.
  static void ShowEncounter();
};

}  // namespace game
