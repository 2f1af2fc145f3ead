#pragma once
// A city event's page, built from the template the event names: title,
// description, time left and the panel of the next mission with its start,
// play, wait, claim and share actions. Play launches the mission's quiz or
// job game; its result comes back through the city's result check, which
// reopens the page.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/CityEvent.h"
#include "game/ui/EventPageFlags.h"

namespace game {

class EventPage;
class CalendarEventController;

// The mission panel.
class EventRewards : public engine::Behaviour {
 public:
  static constexpr const char* kMissionTerm = "Events/EVENT_MISSION";
  static constexpr const char* kGoodJobTerm = "Events/EVENT_GOOD_JOB";
  static constexpr const char* kClaimFailedLog = "Event page: the claim was not paid, mission ";

  engine::Ref<EventPage> Page;
  // The progress bar's fill sprite and the group holding it.
  engine::Ref<engine::SpriteRenderer> ProgressBar;
  engine::Ref<engine::GameObject> Progressbar;
  engine::Ref<engine::TextLabel> UserResultText;
  engine::Ref<engine::TextLabel> MissionText;
  engine::Ref<engine::TextLabel> DescriptionText;
  engine::Ref<engine::GameObject> CoinsIcon;
  engine::Ref<engine::GameObject> TicketsIcon;
  engine::Ref<engine::GameObject> ItemImage;
  engine::Ref<engine::GameObject> ClaimFinger;
  engine::Ref<engine::GameObject> ActiveContainer;
  engine::Ref<engine::GameObject> CompletedContainer;
  engine::Ref<engine::GameObject> StartRewardContainer;
  // A start request is under way.
  bool starting = false;
  // A claim request is under way; a second tap waits for its reply.
  bool claiming = false;
  // The fill last drawn, 0..1.
  float progress = 0;

  void Load();
  void StartReward();
  void Claim();
};

class EventPage : public engine::Behaviour, public EventPageFlags {
 public:
  static constexpr const char* kTryAgainPush = "EVENT_REWARD_TRY_AGAIN";
  static constexpr const char* kEndsPushPrefix = "EVENT_ENDS_";
  static constexpr const char* kTodaysRewardPush = "EVENT_DONT_FORGET_TODAYS_REWARD";
  static constexpr const char* kPlayableTerm = "Events/EVENT_REWARD_PLAYABLE";
  static constexpr const char* kOneHourTerm = "Events/EVENT_PUSH_1_HOUR";
  static constexpr const char* kTodaysRewardTerm = "Events/EVENT_PUSH_REMEMBER_TODAYS_REWARD";
  static constexpr const char* kTryAgainInTerm = "Events/EVENT_TRY_AGAIN_IN";
  static constexpr const char* kDaysLeftTerm = "Events/EVENT_DAYS_LEFT";
  static constexpr const char* kLocaleTerm = "LOCALE_ID";
  static constexpr const char* kShareUrl = "https://trekvale.example/shares/event/";
  static constexpr const char* kStartRefusedLog = "Event page: the start was refused, mission ";
  static constexpr long kWaitFrames = 30;
  static constexpr float kCloseSeconds = 0.25f;
  static constexpr float kCloseY = -20;

  // The event shown.
  CityEvent Event;

  engine::Ref<engine::TextLabel> EventNameText;
  engine::Ref<engine::TextLabel> EventName2Text;
  engine::Ref<engine::TextLabel> EventDescriptionText;
  engine::Ref<engine::GameObject> PlayAndShareContainer;
  engine::Ref<engine::GameObject> OnlyShareContainer;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::GameObject> WaitButton;
  engine::Ref<engine::TextLabel> WaitButtonText;
  engine::Ref<engine::TextLabel> EventTimeLeft;
  engine::Ref<EventRewards> Rewards;
  // A calendar event's days, counter and packages; hidden for other events.
  engine::Ref<CalendarEventController> Calendar;
  // A calendar event's waiting state: the day the next mission opens.
  std::string NextDayText;
  bool closing = false;

  // Builds the page template every event's bundle names; the bundle brings
  // no code, so each template name is registered with this builder.
  static engine::GameObject* BuildTemplate(const engine::ContentBundle& bundle,
                                           const std::string& name);

  // Fills an instantiated page from the event.
  void SetEvent(const CityEvent& cityEvent);
  void RefreshRewards();
  void Play();
  void Share();
  void Close(bool turnUpMusic = true);
  void Close() { Close(true); }

  // "00:00:00" once the event is over; else the days left, or the hours,
  // minutes and seconds until the moment.
  std::string LongTimeText(const DateTime& moment) const;
  // The share link of the event.
  std::string ShareLink() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine CloseRoutine();
  void Launch(const CityEventReward& mission);
};

}  // namespace game
