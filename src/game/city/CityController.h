#pragma once
// The driver of every city scene. When the scene is created it asks again
// for the shared services; on its first frame it records where the player
// is, opens the city for players past the introduction, asks the backend
// for the city and starts the result dispatcher. The city's reply is handed
// out member by member, in a fixed order, to the manager that owns it; a
// short slow start then reports `initiated`, which the loading cover and
// the currency HUD wait for, and brings in the HUD. It also keeps the
// street-question set with its weighted pick, asks the push question once
// per run, binds the player's friends to walking people and reports the
// app's return to focus.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"
#include "game/common/PreferenceKeys.h"
#include "game/common/TravelWay.h"

namespace game {

class TutorialScript;

// The next street question: {0, 0} when none is available now.
struct SelectedQuestion {
  int64_t QuestionId = 0;
  int64_t Weight = 0;
};

class CityController : public engine::Behaviour, public CityKeys {
 public:
  // The onboarding start city; players elsewhere find the whole city open.
  static constexpr int kStartCityId = 6;
  static constexpr const char* kMenuCoinsPref = "MENU_COINS";
  static constexpr const char* kMenuTicketsPref = "MENU_TICKETS";
  static constexpr const char* kAnsweredSingleQuestionsPref = "ANSWERED_SINGLE_QUESTIONS";
  static constexpr int kAnsweredSingleQuestionsOpen = 100;
  static constexpr const char* kSeenSuggestedItemPref = "SEEN_SUGGESTED_ITEM";
  static constexpr const char* kSeenEnergyTooltipPref = "SEEN_ENERGY_TOOLTIP";
  static constexpr const char* kQuestOpenedPartPref = "QUEST_OPENED_PART";
  static constexpr const char* kQuestShownPref = "QUEST_SHOWN";
  static constexpr const char* kTrackedArrivalPrefix = "TrackedAdjustCpe_";
  static constexpr const char* kLastQuestionLoadPrefix = "LAST_QUESTION_LOAD_";
  static constexpr const char* kQuestionsUpdatedSincePrefix = "QUESTIONS_UPDATED_SINCE_";
  static constexpr const char* kLocationQuestionsPrefix = "LOCATION_QUESTIONS_";
  static constexpr const char* kFbEventReportedPrefix = "FB_EVENT_REPORTED_";
  static constexpr const char* kSeenVersionPopupPrefix = "SEEN_VERSION_POPUP_";
  static constexpr const char* kCityScreenPrefix = "City - ";

  static constexpr const char* kCityDataScript = "get_city_data.php";
  static constexpr const char* kLocationQuestionsScript = "get_location_questions.php";
  static constexpr const char* kCityFriendsScript = "get_city_facebook_friends.php";
  static constexpr const char* kPadPopup = "Pad";
  // The reminders a yes to the push question schedules.
  static constexpr const char* kDailyRewardPush = "PUSH_DAILY_REWARD";
  static constexpr const char* kDailyReward3DaysPush = "PUSH_DAILY_REWARD_3_DAYS";
  static constexpr const char* kTicketReadyPush = TravelWay::kTicketReadyPush;
  static constexpr const char* kAlarmSign = "\xE2\x8F\xB0 ";
  // Logged, with the member's name, for a member of the city reply that
  // does not read; the hand-out goes on without it.
  static constexpr const char* kBadMemberLog = "City data: skipped the member ";
  // Logged, with the member's name, for a member whose manager is missing.
  static constexpr const char* kNoReceiverLog = "City data: no receiver for the member ";

  // The push question is looked at on frames whose number is a multiple
  // of this.
  static constexpr long kPushCheckFrames = 60;
  // From the first frame to the city data request.
  static constexpr float kCityDataSeconds = 0.2f;
  // From the hand-out to `initiated`, and from there to the HUD.
  static constexpr float kInitiateSeconds = 0.25f;
  static constexpr float kHudSeconds = 0.5f;
  // A city reply that is missing, refused or unreadable is asked for again
  // after this pause, up to kCityDataAttempts asks in all; then the player
  // is offered a retry.
  static constexpr float kCityDataRetrySeconds = 2;
  static constexpr int kCityDataAttempts = 4;
  // The street questions are asked for at most this often per city.
  static constexpr int64_t kQuestionRefreshSeconds = 900;
  static constexpr float kSegmentFirstSeconds = 2;
  static constexpr float kSegmentSeconds = 0.5f;
  static constexpr float kVersionPollSeconds = 0.5f;
  static constexpr float kFacebookPollSeconds = 0.5f;

  // The controller of the loaded city, or null outside a city scene.
  static CityController* Instance();
  // What the city reaches in the areas above it; each fills its slots when
  // it registers, and an empty slot is skipped (without the jobs area the
  // city has no held jobs and no post-job popup). A render slot answers
  // false when no manager took the member.
  struct Hooks {
    // Hands the city reply's jobs to their registry; false when there is
    // none to take them.
    std::function<bool(const Json& jobs)> renderJobs;
    // Whether a post-job popup is showing (it shows its own totals).
    std::function<bool()> postJobShown;
    // Loads the season pass once per run, as the city is created.
    std::function<void()> initPass;
    // Makes the arena's league manager once the city is shown.
    std::function<void()> initLeagues;
    // Starts the dispatcher of the result bundle for the city.
    std::function<void(CityController* city)> startResults;
    // The city timeline is to be shown or is showing.
    std::function<bool()> timelinePending;
    std::function<void()> resetPassportCityPage;
    std::function<bool(const Json& quest)> renderQuest;
    std::function<bool(const Json& sights)> renderSights;
    std::function<bool(const Json& ticket)> renderTicket;
    std::function<void(int64_t cityId)> makeEncountersManager;
    // The held ticket, or null.
    std::function<const TravelWay*()> heldTicket;
  };
  static Hooks& hooks();

  // Set in the scene.
  int cityId = kStartCityId;
  // The city's scene name; a controller without one belongs to no city
  // scene, loads nothing and never reports itself ready.
  std::string sceneName;
  std::string CountryCode;
  // The city's tutorial, when it has one.
  engine::Ref<TutorialScript> Tutorial;

  // False until the city's reply has been handed out and the slow start
  // has run its first step.
  bool initiated = false;

  // Set by start-up just before it asks for the current scene.
  static bool& FromSplash();
  // The current city's street questions, id to weight; start-up and every
  // trip make it absent, so the next city builds it anew.
  static std::optional<std::map<int64_t, int>>& LocationQuestions();
  // The push question has been looked at in this run.
  static bool& PushRegistered();
  static std::string& CurrentCountryCode();
  static bool& SouvenirStoreEnabled();
  static float& SouvenirStoreX();
  static float& SouvenirStoreY();

  // Opens every menu and place of the city at once, the introduction
  // skipped; a player who has just logged in also skips two first-time
  // hints.
  void enableEverything(bool loggedId);

  // The next street question, picked at random with weights (a small
  // weight is picked more often); {0, 0} when none is stored.
  SelectedQuestion GetQuestionId();
  // Drops an answered question from the stored and the in-memory set.
  void RemoveQuestionId(int64_t questionId);
  // Starts loading the city's tourist center from its content bundle.
  void InitiateTouristCenter();
  // Whether currentVersion is at least RequiredVersion: two to four
  // dot-separated integers compared part by part, a missing part lower
  // than 0. False when either is no such version.
  static bool hasRequriredVersion(const std::string& currentVersion,
                                  const std::string& RequiredVersion);

  // Hands out one city reply; false when it is missing, refused or no
  // JSON object, which asks for it again.
  bool HandleCityData(const std::optional<std::string>& reply);
  // Members 1 to 11 of a reply's data (the user id to the location) to
  // their receivers, without the routines and reports that follow.
  void HandOutMembers(const Json& data);
  // The city data asks made since the last success or retry offer.
  int CityDataAttempts() const { return attempts_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;

 private:
  static void PushAccepted();
  static void PushDeclined();
  engine::Routine LoadCityData();
  void PostCityData(bool showErrors);
  void CityDataFailed();
  engine::Routine AskAgain();
  void OfferRetry();
  void HandOut(const Json& data);
  void HandOutRest(const Json& data);
  void ApplyLocation(const Json& location);
  void ApplyEvents(const Json* events);
  void ApplyMonthlyRewards(const Json& data);
  void loadQuestions();
  engine::Routine SlowStart();
  engine::Routine VersionCheck(std::optional<Json> appVersions);
  engine::Routine SegmentEvents(Json segments);
  engine::Routine FriendsRoutine();
  void BindFriends(const std::optional<Json>& reply);
  engine::Routine TouristCenterLoad();
  std::string CityKey(const char* prefix) const;

  int attempts_ = 0;
  // Whether the ask on its way shows the error popup.
  bool showErrors_ = false;
  bool handedOut_ = false;
};

}  // namespace game
