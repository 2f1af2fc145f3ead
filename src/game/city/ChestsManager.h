#pragma once
// The city's treasure chest: when the next one opens, how many keys the
// player has and needs, and the chance that a street question carries a
// key. The city data reply hands the chest state over; the chest button of
// the HUD shows while a chest is open.
#include <cstdint>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

class ChestsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Chests Manager";
  static constexpr const char* kChestScript = "get_chest.php";
  static constexpr const char* kRefreshFailedLog = "its data holds no chest";

  // The next chest's start time has passed.
  static bool Active();
  // Active, and keys are still missing.
  static bool ActiveAndClaiming();
  static int& CurrentKeys();
  static int& GoalKeys();
  // Percent chance that a street question carries a key.
  static int& SingleQuestionChance();
  // How many right answers of a job quiz earn a key is drawn from
  // [JobQuestionsMin, JobQuestionsMax).
  static int& JobQuestionsMin();
  static int& JobQuestionsMax();
  // Percent chances that the one-, three- and five-star hotel room holds a
  // key on a game day.
  static int& Hotel1Chance();
  static int& Hotel3Chance();
  static int& Hotel5Chance();

  // Makes the scene's manager once.
  static ChestsManager* Init();
  static ChestsManager* Instance();
  // Reads the chest state (numbers leniently): "current_keys", "goal_keys",
  // "single_question_chance", and "starts_in", the seconds until the next
  // chest opens (0 or less: open now). Then redraws the chest button.
  // The hotel chances ("hotel1_chance", ...) are read when present.
  static void ParseResults(bool first, const Json& dataObject);
  // Asks the backend for the chest state and renders it; while one request
  // is on its way another call does nothing. A refused or unreadable reply
  // keeps the state as it was.
  static void Refresh(bool first);

  void OnDestroy() override;
};

}  // namespace game
