#pragma once
// Beside a tutorial runner: looks for the quest character every half second
// until he stands in the city, then makes him what the "QUEST_OPENED" talk
// points at where its speech sends the player to him.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace game {

class QuestPinPointSearch : public engine::Behaviour {
 public:
  static constexpr const char* kQuestOpenedKey = "QUEST_OPENED";
  static constexpr const char* kPointingSpeech = "QUEST_OPENED_2";
  static constexpr const char* kWashingtonPointingSpeech = "QUEST_OPENED_WASHINGTON_2";
  static constexpr float kPollSeconds = 0.5f;

  void OnEnable() override;

 private:
  engine::Routine Search();
};

}  // namespace game
