#pragma once
// The driver of every city scene. When the scene is created it asks again
// for the shared services; on its first frame it records where the player
// is, opens the city for players past the introduction and starts the
// result dispatcher; once its own start-up is done it reports `initiated`,
// which the loading cover waits for. It also asks the push question once
// per run and reports the app's return to focus.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/Behaviour.h"

namespace game {

class TutorialScript;

class CityController : public engine::Behaviour {
 public:
  // The onboarding start city; players elsewhere find the whole city open.
  static constexpr int kStartCityId = 6;
  static constexpr const char* kBlockIntroTutorialPref = "BLOCK_INTRO_TUTORIAL";
  static constexpr const char* kAllowDailyRewardsPref = "ALLOW_DAILY_REWARDS";
  static constexpr const char* kMenuCoinsPref = "MENU_COINS";
  static constexpr const char* kMenuTicketsPref = "MENU_TICKETS";
  static constexpr const char* kAnsweredSingleQuestionsPref = "ANSWERED_SINGLE_QUESTIONS";
  static constexpr int kAnsweredSingleQuestionsOpen = 100;
  static constexpr const char* kSeenSuggestedItemPref = "SEEN_SUGGESTED_ITEM";
  static constexpr const char* kSeenEnergyTooltipPref = "SEEN_ENERGY_TOOLTIP";
  // The push question is looked at on frames whose number is a multiple
  // of this.
  static constexpr long kPushCheckFrames = 60;
  // From the end of the start-up to `initiated`, and from there to the HUD.
  static constexpr float kInitiateSeconds = 0.25f;
  static constexpr float kHudSeconds = 0.5f;

  // The controller of the loaded city, or null outside a city scene.
  static CityController* Instance();

  // Set in the scene.
  int cityId = kStartCityId;
  // The city's scene name; a controller without one belongs to no city
  // scene and never reports itself ready.
  std::string sceneName;
  // The city's tutorial, when it has one.
  engine::Ref<TutorialScript> Tutorial;

  // False until the city has finished its own start-up.
  bool initiated = false;

  // Set by start-up just before it asks for the current scene.
  static bool& FromSplash();
  // Street-question assignments by location id; start-up drops them so the
  // next city builds them anew.
  static std::optional<std::map<int64_t, int>>& LocationQuestions();
  // The push question has been looked at in this run.
  static bool& PushRegistered();

  // Opens every menu and place of the city at once, the introduction
  // skipped; a player who has just logged in also skips two first-time
  // hints.
  void enableEverything(bool loggedId);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;

 private:
  engine::Routine SlowStart();
};

}  // namespace game
