#pragma once
// The city's encounters; for now the manager the city makes for them and
// the one waiting to be shown, which start-up forgets so that a new
// session starts without it.
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"

namespace game {

struct Encounter {
  int64_t id = 0;
};

class EncountersManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "EncountersManager";
  static constexpr const char* kEncounterPopup = "EncounterPopup";

  // Creates the city's encounters manager under the city's handler object.
  static EncountersManager* Init(int64_t cityId);
  static EncountersManager* Instance();

  int64_t cityId = 0;

  // The encounter waiting to be shown in the city, or none.
  static std::optional<Encounter>& NextEncounter();
  // Opens the encounter popup when an encounter is waiting.
  static void ShowEncounter();
};

}  // namespace game
