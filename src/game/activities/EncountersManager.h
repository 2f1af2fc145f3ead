#pragma once
// The city's encounters: one request a day period for the encounter that
// takes the place of the next street question, kept until the popup ends
// it, a trip leaves the city or the game starts again; and the report of
// an encounter completed.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "game/activities/Encounter.h"
#include "game/common/UserPassMissionType.h"

namespace game {

class EncountersManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectPrefix = "EncountersManager (cityId: ";
  static constexpr const char* kCityHandlerObject = "CityHandler";
  static constexpr const char* kEncounterPopup = "EncounterPopup";
  static constexpr const char* kEncountersScript = "get_encounters.php";
  static constexpr const char* kSuccessScript = "set_encounter_success.php";

  // The season pass's counters, which live above the activities.
  struct Hooks {
    std::function<void(UserPassMissionType, int64_t)> collectPassMissionScores;
  };
  static Hooks& hooks();

  // Creates the city's encounters manager under the city's handler object
  // and asks for the day's encounter.
  static EncountersManager* Init(int64_t cityId);
  static EncountersManager* Instance();

  int64_t cityId = 0;

  // Encounters were asked for in this day period; cleared at daybreak.
  static bool& QzDayTried();
  // An encounter was played to its end in this day period.
  static bool& PlayedToday();
  // The encounter waiting to be shown in the city, or none.
  static std::optional<Encounter>& NextEncounter();

  // Asks for an encounter unless one waits or this day period asked.
  void RefreshEncounters();
  void setCityId(int64_t id) { cityId = id; }
  // Night turned into day: a new day period may have a new encounter.
  static void Daybreak();
  // Opens the encounter popup when an encounter is waiting.
  static void ShowEncounter();
  // Tells the backend the encounter was completed; the reply is only logged.
  static void Success(int64_t encounterId);

  void OnDestroy() override;
};

}  // namespace game
