/*
 * Builds the calendar view in code, fills it from a city event and plays the claim of a day's
 * reward. SetCalendar puts the claimed count, the day tiles and the package slots in place.
 * NewClaimAnimation runs one coroutine: the header's token flies to the counter, the progress bar
 * moves, and a package whose required count was just reached opens. From there the player's taps
 * drive the package: each one hands out an item, and the tap after the last closes it and
 * refreshes the currency totals.
 */
#include "game/events/CalendarEventController.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/common/SceneKit.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/ui/OnClickEvent.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

constexpr float kHideSeconds = 0.5f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kItemDelay = 0.5f;
constexpr Vector3 kOpenScale{4, 4, 2};
// Two rows of seven days; days beyond the 14th get no tile but still count in the total.
constexpr int kDaySlots = 14;
constexpr int kPackageSlots = 4;

void Visible(const engine::Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

int ClaimedCount(const CityEvent& event) {
  if (!event.EventRewards) return 0;
  return static_cast<int>(std::count_if(event.EventRewards->begin(), event.EventRewards->end(),
                                        [](const auto& r) { return r && r->Claimed; }));
}

int DayCount(const CityEvent& event) {
  return event.EventRewards ? static_cast<int>(event.EventRewards->size()) : 0;
}

}  // namespace

// ---- the header ----

void CalendarRewardHeader::ActivateParticles() { Visible(ClaimParticles, true); }

// Sends the token to the target's position. It is first put at the z it will arrive at, 0.4 below
// the target's, so the flight keeps one depth: a target at z 1 gives 0.6 from start to end.
void CalendarRewardHeader::MoveRewardItem(GameObject* targetItem) {
  if (!RewardItem || !targetItem) return;
  engine::Transform* t = RewardItem->transform();
  const Vector3 to = targetItem->transform()->position();
  t->set_position({t->position().x, t->position().y, to.z - 0.4f});
  // The tween outlives this call and RewardItem is cleared below, so the callback keeps its own
  // reference to destroy the token. With RewardItem empty, a second call does nothing.
  engine::Ref<GameObject> token = RewardItem;
  Tweens::Move(t, {to.x, to.y, to.z - 0.4f}, CalendarEventController::kFlightSeconds)
      .SetEase(engine::Ease::InSine)
      .OnComplete([token] {
        if (token) engine::Destroy(token.get());
      });
  RewardItem = nullptr;
}

// ---- one package ----

void CalendarEventRewardPackage::StartOpen() {
  // SetCalendar calls this for a package whose count is already reached. It sets open but not
  // opened, and ClaimItem hands out nothing until opened is set.
  Visible(PackageRewardItem, false);
  if (PackageRewardNumber) PackageRewardNumber->gameObject()->SetActive(false);
  open = true;
}

void CalendarEventRewardPackage::OpenPackage() {
  Visible(BarMarker, false);
  Visible(PackageRewardItem, false);
  if (PackageRewardNumber) PackageRewardNumber->gameObject()->SetActive(false);
  Visible(OverlayBackground, true);
  opening_ = StartCoroutine(Opening());
}

// Grows the package by a tween while the loop moves it to its slot's origin, then waits once more
// before taps count. Only Shown at the end sets opened, so ClaimItem turns earlier taps away.
engine::Routine CalendarEventRewardPackage::Opening() {
  open = true;
  if (!PackageContainer) co_return;
  engine::Transform* t = PackageContainer->transform();
  const Vector3 start = t->localPosition();
  Tweens::Scale(t, kOpenScale, kOpenSeconds).SetEase(engine::Ease::InSine);
  float elapsed = 0;
  while (elapsed < kOpenSeconds) {
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::Time::deltaTime());
    const float k = std::clamp(elapsed / kOpenSeconds, 0.0f, 1.0f);
    // k runs from 0 to 1, so a start x of 2 is at 1.5 when a quarter of the time has passed; z
    // jumps to kOpenedZ in the first step.
    t->set_localPosition({start.x * (1 - k), start.y * (1 - k), kOpenedZ});
  }
  t->set_localScale(kOpenScale);
  t->set_localPosition({0, 0, kOpenedZ});
  co_await Yielders::Get(kOpenSeconds);
  Visible(ClaimFinger, true);
  Shown();
}

void CalendarEventRewardPackage::Shown() { opened = true; }

// claims is both the number of items handed out and the index of the next one. With two items, the
// first two taps hand out items 0 and 1, and the third finds 2 >= 2 and closes the package; an
// empty list closes on the first tap.
void CalendarEventRewardPackage::ClaimItem() {
  Visible(ClaimFinger, false);
  if (!opened || !PackageObject) return;
  const auto& items = PackageObject->RewardItems;
  if (claims >= static_cast<int>(items.size())) {
    Hide();
    return;
  }
  const CityEventPackageItem item = items[static_cast<std::size_t>(claims)];
  if (PackageContainer) {
    engine::Transform* t = PackageContainer->transform();
    const Vector3 at = t->localPosition();
    Tweens::MoveLocal(t, {0, -1.8f, at.z}, kBounceSeconds)
        .SetEase(engine::Ease::InExpo)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
  if (item.ItemType == ReceivedItemType::COINS || item.ItemType == ReceivedItemType::TICKETS) {
    // The label effect with the amount; the totals come when it closes.
    GameObject* effect =
        scene::Child(item.ItemType == ReceivedItemType::COINS ? "CoinsGained" : "TicketsGained",
                     static_cast<engine::Transform*>(nullptr), {0, 0, -9});
    scene::Label("Amount", effect->transform())->text = "+" + std::to_string(item.Value);
    engine::Destroy(effect, 1.5f);
  } else if (item.ItemType == ReceivedItemType::ITEM) {
    // For an item, Value is an id and not an amount. The delayed call captures only that id, so it
    // does not depend on this package.
    const int64_t id = item.Value;
    Invoke(
        "PresentItem",
        [id] { ReceivedItemScript::ReceivedItem(id, ReceivedItemType::ITEM, true, {}, -1, true); },
        kItemDelay);
  }
  // Reached for types without an effect above too, so a tap on one of those still moves on to the
  // next item.
  handedOut.push_back(item);
  ++claims;
}

void CalendarEventRewardPackage::Hide() {
  // Cleared at once, so a tap during the half second before Hidden neither hands out an item nor
  // closes the package twice.
  opened = false;
  Visible(OverlayBackground, false);
  engine::Ref<CalendarEventRewardPackage> self(this);
  Invoke(
      "Hidden",
      [self] {
        if (self) self->Hidden();
      },
      kHideSeconds);
}

void CalendarEventRewardPackage::Hidden() {
  CurrencyManager::Refresh(/*animate=*/true);
  if (PackageContainer) PackageContainer->transform()->set_localScale({0, 0, 0});
  open = false;
}

// ---- the calendar ----

CalendarEventController* CalendarEventController::Build(engine::Transform* parent) {
  GameObject* root = scene::Child("CalendarView", parent, {0, -1.2f, -0.1f});
  auto* view = root->AddComponent<CalendarEventController>();
  engine::Transform* r = root->transform();
  // Seven tiles a row, one unit apart: i = 9 gives DateItem10 at x = -3 + 2 = -1 in the lower row.
  // The tiles stay hidden until setDateItems has a day for them.
  for (int i = 0; i < kDaySlots; ++i) {
    GameObject* tile = scene::Child("DateItem" + std::to_string(i + 1), r,
                                    {-3 + static_cast<float>(i % 7) * 1, i < 7 ? 0.6f : 0.0f, 0});
    auto* item = tile->AddComponent<CalendardDateItem>();
    item->SuccessObject = scene::Child("Success", tile->transform(), {}, false);
    item->FailedObject = scene::Child("Failed", tile->transform(), {}, false);
    item->CurrentObject = scene::Child("Current", tile->transform(), {}, false);
    tile->SetActive(false);
    view->DateItems.emplace_back(item);
  }
  GameObject* bar = scene::Child("RewardsProgress", r, {-3, -0.6f, 0});
  auto* progress = bar->AddComponent<ProgressBar>();
  scene::Picture("RewardsProgressFill", bar->transform());
  view->RewardsProgress = progress;
  view->CounterClaimedRewards = scene::Label("CounterClaimedRewards", r, {3.3f, -0.6f, 0});
  view->CounterRewardItem = scene::Child("CounterRewardItem", r, {3.3f, -0.6f, -0.1f});
  view->CounterRewardItemParticles = scene::Child("CounterParticles", r, {3.3f, -0.6f, 0}, false);
  for (int i = 0; i < kPackageSlots; ++i) {
    GameObject* slot = scene::Child("RewardPackage" + std::to_string(i + 1), bar->transform());
    auto* package = slot->AddComponent<CalendarEventRewardPackage>();
    GameObject* body =
        scene::Button("PackageContainer", slot->transform(), {0, -0.4f, -0.2f}, {0.6f, 0.6f});
    // The click handler tests this reference first, so a click that comes after the package is
    // gone does nothing.
    engine::Ref<CalendarEventRewardPackage> ref(package);
    body->AddComponent<OnClickEvent>()->Receiver.push_back([ref] {
      if (ref) ref->ClaimItem();
    });
    package->PackageContainer = body;
    package->PackageRewardItem = scene::Child("PackageRewardItem", body->transform());
    package->PackageRewardNumber = scene::Label("PackageRewardNumber", body->transform());
    package->ClaimFinger = scene::Child("ClaimFinger", body->transform(), {0.3f, -0.3f, 0}, false);
    package->BarMarker = scene::Child("BarMarker", slot->transform());
    package->OverlayBackground =
        scene::Child("OverlayBackground", slot->transform(), {0, 0, -7}, false);
    slot->SetActive(false);
    view->RewardPackages.emplace_back(package);
  }
  GameObject* header = scene::Child("RewardHeader", r, {0, 1.4f, 0});
  view->RewardHeader = header->AddComponent<CalendarRewardHeader>();
  view->RewardHeader->RewardDayText = scene::Label("RewardDayText", header->transform());
  view->RewardHeader->ClaimParticles =
      scene::Child("ClaimParticles", header->transform(), {}, false);
  view->RewardHeader->RewardItem = scene::Child("RewardItem", header->transform());
  GameObject* waiting = scene::Child("NotPlayableContainer", r, {0, 1.4f, 0}, false);
  view->NotPlayableContainer = waiting;
  view->EventNotStartedText =
      scene::Label("EventNotStartedText", waiting->transform())->gameObject();
  view->EventNotStartedText->GetComponent<engine::TextLabel>()->text =
      TrekvaleManager::GetTranslatedTerm("Events/EVENT_NOT_STARTED");
  view->NextRewardNotStartedText =
      scene::Label("NextRewardNotStartedText", waiting->transform())->gameObject();
  view->NextRewardNotStartedText->GetComponent<engine::TextLabel>()->text =
      TrekvaleManager::GetTranslatedTerm("Events/EVENT_NEXT_REWARD_NOT_STARTED");
  view->TimeText = scene::Label("TimeText", waiting->transform(), {0, -0.4f, 0});
  return view;
}

void CalendarEventController::SetCalendar(const CityEvent& cityEvent) {
  const int claimed = ClaimedCount(cityEvent);
  const int total = DayCount(cityEvent);
  if (CounterClaimedRewards) CounterClaimedRewards->text = std::to_string(claimed);
  if (RewardsProgress)
    RewardsProgress->SetCapacity(
        total > 0 ? static_cast<float>(claimed) / static_cast<float>(total) : 0, false);
  if (RewardHeader && RewardHeader->RewardDayText)
    RewardHeader->RewardDayText->text = std::to_string(DateTime::Now().Day());
  setDateItems(cityEvent);
  for (const auto& slot : RewardPackages)
    if (slot) slot->gameObject()->SetActive(false);
  if (!cityEvent.EventPackages) return;
  const auto& packages = *cityEvent.EventPackages;
  // Packages beyond the available slots are left out, and slots beyond the packages stay hidden
  // from the loop above.
  for (std::size_t i = 0; i < packages.size() && i < RewardPackages.size(); ++i) {
    const engine::Ref<CalendarEventRewardPackage>& slot = RewardPackages[i];
    if (!slot) continue;
    const CityEventPackage& package = packages[i];
    slot->PackageObject = package;
    if (slot->PackageContainer) {
      engine::Transform* t = slot->PackageContainer->transform();
      const Vector3 at = t->localPosition();
      // The place along the bar follows the required count: 7 of 14 days puts the package at half
      // of RewardPackagesMostRight. Its y and z are left as they are.
      const float x = total > 0
                          ? RewardPackagesMostRight * static_cast<float>(package.RequiredRewards) /
                                static_cast<float>(total)
                          : 0;
      t->set_localPosition({x, at.y, at.z});
    }
    if (slot->PackageRewardNumber)
      slot->PackageRewardNumber->text = std::to_string(package.RequiredRewards);
    slot->gameObject()->SetActive(true);
    if (claimed >= package.RequiredRewards) slot->StartOpen();
  }
}

void CalendarEventController::setDateItems(const CityEvent& cityEvent) {
  for (const auto& tile : DateItems)
    if (tile) tile->gameObject()->SetActive(false);
  if (!cityEvent.EventRewards) return;
  // Times of day are dropped on both sides, so a reward due later today still counts as today.
  const DateTime today = DateTime::Now().Date();
  const auto& days = *cityEvent.EventRewards;
  for (std::size_t i = 0; i < days.size() && i < DateItems.size(); ++i) {
    const engine::Ref<CalendardDateItem>& tile = DateItems[i];
    if (!tile || !days[i]) continue;
    tile->gameObject()->SetActive(true);
    Visible(tile->SuccessObject, false);
    Visible(tile->FailedObject, false);
    Visible(tile->CurrentObject, false);
    const DateTime day = days[i]->AvaliableDate.Date();
    // A claimed day shows success whatever its date. Otherwise today is current, a past day has
    // failed, and a future day gets no mark.
    if (days[i]->Claimed)
      Visible(tile->SuccessObject, true);
    else if (day == today)
      Visible(tile->CurrentObject, true);
    else if (day < today)
      Visible(tile->FailedObject, true);
    tile->alpha = day > today ? CalendardDateItem::kFutureAlpha : 1;
  }
}

// The two public variants differ only in which text is shown; both bring up the waiting container
// and hide the current reward.
void CalendarEventController::Waiting(bool notStarted, const std::string& time) {
  Visible(EventNotStartedText, notStarted);
  Visible(NextRewardNotStartedText, !notStarted);
  Visible(NotPlayableContainer, true);
  Visible(CurrentRewardContainer, false);
  if (TimeText) TimeText->text = time;
}

void CalendarEventController::EventNotStarted(const std::string& time) { Waiting(true, time); }
void CalendarEventController::NextRewardNotStarted(const std::string& time) {
  Waiting(false, time);
}

void CalendarEventController::animateProgressbar(int totalRewards, int totalClaimed,
                                                 float /*time*/) {
  Visible(CounterRewardItemParticles, true);
  if (RewardHeader) Visible(RewardHeader->ClaimParticles, false);
  if (CounterClaimedRewards) CounterClaimedRewards->text = std::to_string(totalClaimed);
  // An event without days leaves the bar alone, which avoids dividing by zero.
  if (RewardsProgress && totalRewards > 0)
    RewardsProgress->SetCapacity(
        static_cast<float>(totalClaimed) / static_cast<float>(totalRewards), true);
}

void CalendarEventController::NewClaimAnimation(const CityEvent& cityEvent) {
  claim_ = StartCoroutine(ClaimAnimation(cityEvent));
}

// Takes the event by value because the coroutine runs on after NewClaimAnimation has returned,
// when a reference could point to nothing. The event must already hold the new claim: its claimed
// count is both the bar's goal and the number that picks the package.
engine::Routine CalendarEventController::ClaimAnimation(CityEvent cityEvent) {
  animating = true;
  if (RewardHeader) RewardHeader->ActivateParticles();
  const int total = DayCount(cityEvent);
  const int claimed = ClaimedCount(cityEvent);
  co_await Yielders::Get(kBeforeFlightSeconds);
  if (RewardHeader) RewardHeader->MoveRewardItem(CounterRewardItem.get());
  // Waits as long as the tween in MoveRewardItem takes, so the counter changes when the token
  // arrives.
  co_await Yielders::Get(kFlightSeconds);
  animateProgressbar(total, claimed, 0);
  co_await engine::NextFrame{};
  co_await Yielders::Get(RewardsProgress ? RewardsProgress->animationTime : 0);
  // Only an exact match opens a package, so one reached by an earlier claim is not opened again:
  // with packages at 3 and 7, the seventh claim opens the second and the fifth opens none.
  for (const auto& slot : RewardPackages)
    if (slot && slot->PackageObject && slot->PackageObject->RequiredRewards == claimed) {
      slot->OpenPackage();
      break;
    }
  co_await Yielders::Get(kAfterPackageSeconds);
  if (RewardHeader) Visible(RewardHeader->ClaimParticles, false);
  // The day tiles are redrawn only now, after the package has had its time to open, and animating
  // stays true until that is done.
  setDateItems(cityEvent);
  animating = false;
}

}  // namespace game
