#pragma once
// A calendar event's view inside its page: one date tile a day (done,
// missed, today, later), the counter and bar of claimed days, and the
// reward packages along the bar that open when the claimed days reach
// their threshold. A claim carries the day's token to the counter, moves
// the bar and opens the package it reached, whose items the player taps
// out one by one; the backend paid them with the claim, so closing the
// package only fetches the totals again.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/city/CityEvent.h"
#include "game/city/ProgressBar.h"

namespace game {

class CalendardDateItem : public engine::Behaviour {
 public:
  static constexpr float kFutureAlpha = 0.5f;
  engine::Ref<engine::GameObject> SuccessObject;
  engine::Ref<engine::GameObject> FailedObject;
  engine::Ref<engine::GameObject> CurrentObject;
  float alpha = 1;
};

class CalendarRewardHeader : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> RewardDayText;
  engine::Ref<engine::GameObject> ClaimParticles;
  engine::Ref<engine::GameObject> RewardItem;

  void ActivateParticles();
  // Flies the day's token onto the target and drops it; nothing once it is
  // gone (an earlier claim on this page).
  void MoveRewardItem(engine::GameObject* targetItem);
};

class CalendarEventRewardPackage : public engine::Behaviour {
 public:
  static constexpr float kOpenSeconds = 0.8f;
  static constexpr float kOpenedZ = -7.4f;

  std::optional<CityEventPackage> PackageObject;
  engine::Ref<engine::GameObject> PackageRewardItem;
  engine::Ref<engine::TextLabel> PackageRewardNumber;
  engine::Ref<engine::GameObject> PackageContainer;
  engine::Ref<engine::GameObject> ClaimFinger;
  engine::Ref<engine::GameObject> BarMarker;
  engine::Ref<engine::GameObject> OverlayBackground;
  // Set by "open" on the animator stand-in; read by the text view.
  bool open = false;
  bool opened = false;
  int claims = 0;
  // The items handed out so far, in order, for the text view and tests.
  std::vector<CityEventPackageItem> handedOut;

  // Shown open without an overlay: earned before this page.
  void StartOpen();
  void OpenPackage();
  // A tap on the open package.
  void ClaimItem();
  void Hide();
  // The ends of the opening and hiding animations.
  void Shown();
  void Hidden();

 private:
  engine::Routine Opening();
  engine::Coroutine opening_;
};

class CalendarEventController : public engine::Behaviour {
 public:
  static constexpr float kBeforeFlightSeconds = 3.6f;
  static constexpr float kFlightSeconds = 1;
  static constexpr float kAfterPackageSeconds = 1.4f;

  std::vector<engine::Ref<CalendardDateItem>> DateItems;
  std::vector<engine::Ref<CalendarEventRewardPackage>> RewardPackages;
  float RewardPackagesMostRight = 4;
  engine::Ref<ProgressBar> RewardsProgress;
  engine::Ref<engine::TextLabel> CounterClaimedRewards;
  engine::Ref<engine::GameObject> CounterRewardItem;
  engine::Ref<engine::GameObject> CounterRewardItemParticles;
  engine::Ref<engine::GameObject> ClaimButtonRewardItem;
  engine::Ref<engine::GameObject> CurrentRewardContainer;
  engine::Ref<CalendarRewardHeader> RewardHeader;
  engine::Ref<engine::GameObject> NotPlayableContainer;
  engine::Ref<engine::GameObject> EventNotStartedText;
  engine::Ref<engine::GameObject> NextRewardNotStartedText;
  engine::Ref<engine::TextLabel> TimeText;
  // The claim animation runs.
  bool animating = false;

  // Builds the view under the page.
  static CalendarEventController* Build(engine::Transform* parent);

  void SetCalendar(const CityEvent& cityEvent);
  void NewClaimAnimation(const CityEvent& cityEvent);
  void EventNotStarted(const std::string& time);
  void NextRewardNotStarted(const std::string& time);
  void setDateItems(const CityEvent& cityEvent);
  void animateProgressbar(int totalRewards, int totalClaimed, float time);

 private:
  engine::Routine ClaimAnimation(CityEvent cityEvent);
  void Waiting(bool notStarted, const std::string& time);
  engine::Coroutine claim_;
};

}  // namespace game
