#pragma once
// The start city's introduction as scene data: the guide greets the new
// player and sends him to his first job, and once a job has been played
// ("HAS_PLAYED_JOB") the step "LEAVE_ROME" opens the travel center, the Pad
// and the globe and sends him on his first trip.
#include <vector>

#include "engine/GameObject.h"
#include "game/ui/TutorialScript.h"

namespace game {

class RomeTutorial {
 public:
  static constexpr const char* kObjectName = "RomeTutorial";
  static constexpr const char* kWelcomeKey = "WELCOME_TO_ROME";
  static constexpr const char* kLeaveKey = "LEAVE_ROME";
  static constexpr const char* kHasPlayedJobPref = "HAS_PLAYED_JOB";
  // What "LEAVE_ROME" opens as it shows: the travel center's place, the Pad
  // and the globe button.
  static constexpr const char* kLeaveOpens = "TRAVEL_CENTER_UNLOCKED;MENU_STARS;MENU_GLOBE";

  static constexpr const char* kWelcomeGreetingTerm = "Tutorial/WELCOME_TO_ROME_1";
  static constexpr const char* kWelcomeJobsTerm = "Tutorial/WELCOME_TO_ROME_2";
  static constexpr const char* kLeaveOpenedTerm = "Tutorial/LEAVE_ROME_1";
  static constexpr const char* kLeaveTravelTerm = "Tutorial/LEAVE_ROME_2";

  // The chain; the parts point at the named objects under `root` when they
  // are there.
  static std::vector<TutorialChainItem> Chain(engine::GameObject* root);
  // The runner under the city's root, inactive until the city's result
  // dispatcher activates it after its first pass, which starts it.
  static TutorialScript* Build(engine::GameObject* root);
};

}  // namespace game
