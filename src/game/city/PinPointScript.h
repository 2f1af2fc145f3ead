#pragma once
// A clickable place of the city: shown by day or by night, locked in the
// onboarding cities until its storage flag is set, and routing a tap to its
// popup or scene. Its visible state lives in its animator: shown ("hide"
// and "popIn" false), folded away ("popIn") and hidden (both).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "game/city/PinPointTypes.h"

namespace game {

// The highlight effects of a place.
class PinPointHighLight : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ParticleHighlight;
  engine::Ref<engine::GameObject> RotatingGlow;
};

class PinPointScript : public engine::Behaviour {
 public:
  // Animator parameters every place's sign carries.
  static constexpr const char* kHideParam = "hide";
  static constexpr const char* kPopInParam = "popIn";
  static constexpr const char* kClickedParam = "clicked";
  static constexpr const char* kMouseIsDownParam = "mouseIsDown";
  static constexpr const char* kSuperHighlightTrigger = "SuperHiglight";

  static constexpr const char* kUnlockedSuffix = "_UNLOCKED";
  // Only these cities read the storage flags of the places.
  static constexpr int64_t kOnboardingCityId = 6;
  static constexpr int64_t kSecondLockedCityId = 34;

  static constexpr const char* kSingleQuestionPopup = "CanvasPopups/SingleQuestion";
  static constexpr const char* kBuyEnergyPopup = "BuyEnergyPopup";
  static constexpr const char* kMoviesPopup = "MoviesPopup";
  static constexpr const char* kTravelPadPopup = "TravelPad";
  static constexpr const char* kMoviesClosedTitle = "Movies/MOVIES_CLOSED_TITLE";
  static constexpr const char* kMoviesClosedText = "Movies/MOVIES_CLOSED_TEXT";
  static constexpr const char* kOkTerm = "Common texts/COMMON_OK";
  // The tutorial's highlight of a place.
  static constexpr const char* kTutorialHighlightObject = "HighlightObject(Clone)";
  static constexpr const char* kAnsweredSingleQuestionPref = "ANSWERED_SINGLE_QUESTION";
  static constexpr const char* kTimeBasedEnergySetting = "time_based_energy";

  // Bundle keys a click puts for the screen it opens.
  static constexpr const char* kSelectUserJobIdKey = "select_user_job_id";
  static constexpr const char* kQuestPopupIdKey = "quest_popup_id";
  static constexpr const char* kSouvenirIdKey = "souvenir_id";
  static constexpr const char* kSingleQuestionKey = "single_question";
  static constexpr const char* kCityIdKey = "city_id";
  static constexpr const char* kKeyQuestionKey = "key_question";
  static constexpr const char* kHelpKey = "help";

  static constexpr float kClickPauseSeconds = 0.8f;
  static constexpr float kHighlightDelaySeconds = 1;
  static constexpr float kSuperHighlightSeconds = 2;
  static constexpr int64_t kStreetQuestionEnergy = 10;
  static constexpr float kButtonVolume = 0.5f;
  static constexpr float kEnergyFlyOutTimeScale = 2;
  // Growing popups start a little above the sign.
  static constexpr float kPopupRise = 0.5f;

  // The city's encounters, filled in by the activities, and the held
  // ticket, by the travel.
  struct Hooks {
    std::function<bool()> encounterWaiting;
    std::function<void()> showEncounter;
    // Opens the held ticket's departure or skip popup; false without one.
    std::function<bool()> openHeldTicket;
  };
  static Hooks& hooks();
  // An encounter waits to be shown; never without the activities.
  static bool EncounterWaiting();

  PinPointTypes PinpointType = PinPointTypes::SINGLEQUESTION;
  // A press on any place is held; the city drag and pinch wait for it.
  static bool& MouseDown();
  // Whether a press or release on `hit` may reach a place or a walker's
  // pinpoint. While the tutorial blocks everything, the loading cover is up
  // or `alsoBlocked`, only one on a speech bubble or on one of the
  // tutorial's highlighted objects does, whose highlight it then hides.
  static bool PassesInputGate(engine::GameObject* hit, bool alsoBlocked = false);
  bool nightObject = false;
  bool opensPopup = true;
  // The backend object bound to the place; 0 = free.
  int64_t ObjectId = 0;
  // A scene-set extra value: a sight's order number.
  int64_t ObjectExtra = 0;
  std::string sceneToOpen;
  bool isFastLoad = false;
  bool isCanvas = false;
  bool hiddenByDefault = false;
  bool mayClick = true;
  bool shouldShow = true;
  bool thisMouseDown = false;
  engine::Ref<engine::GameObject> SleepingParticleSystem;
  engine::Ref<engine::GameObject> AttentionAnimation;
  // The chest key a street question may carry.
  engine::Ref<engine::GameObject> KeyObject;
  engine::Ref<PinPointHighLight> HighlightObject;
  bool ShouldShowHighlightAnimation = false;
  bool ShouldSuperHighlight = false;
  // A show was asked while the type was locked.
  bool pendingShow = false;
  std::string pinPointTypeUnlocked;
  engine::Coroutine SuperHighlightRoutine;

  bool IsTypeUnlocked() const;
  void Show();
  bool IsShown();
  void Hide(bool temporaryHide = false);
  void PopIn();
  void StopHide();
  void SetToLocked();
  void SetToUnLocked();
  void SetToFinished();
  void SetClickedFalse();
  void HighlightPinPoint();
  void StopHighlight(bool StopHighlightPermanent = false);
  void PauseClicksSpecificTime(float time);
  // A tap passed on by the tutorial's highlight: clicks without the tap
  // checks.
  void TutorialClicked();
  // Opens the held job bound to this place as a tap would.
  void OpenJobPinpoint();

  // The animator's state; false without an animator.
  bool HideFlag() const;
  bool PopInFlag() const;

  void Awake() override;
  void Update() override;

 private:
  void HandleTaps();
  void ShowVisible();
  void SetParam(const char* name, bool value);
  bool GetParam(const char* name) const;
  void SetSleeping(bool on);

  engine::Routine clickedEnumerator();
  void pinPointClicked();
  void startSingleQuestionPinPointClicked();
  void startTravelCenterPinPointClicked();
  void startSightPinPointClicked();
  engine::Routine openTC();
  void ShowGrowingPopup();
  engine::Routine ResumeClicks(float seconds);
  engine::Routine HighlightWithDelay();
  engine::Routine SuperHiglight();

  engine::Ref<engine::Animator> animator_;
};

}  // namespace game
