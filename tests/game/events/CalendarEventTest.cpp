// A calendar event's view in its page: the days' marks, the counter and the
// packages along the bar, and a claim that opens the package it reaches,
// hands its items out one tap at a time and fetches the totals on closing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "game/city/CityEvent.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/CalendarEventController.h"

using namespace game;

namespace {

// 2024-03-05 12:00 UTC: day 4 of a week that began on the 2nd.
constexpr int64_t kNow = 1709640000;

class CalendarEventTest : public testing_support::GameTest {
 protected:
  // The clock stands at kNow before a week is shown, since which tile is today, missed or still to
  // come depends on it.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(LoadSeededTexts());
    world().clock().Set(kNow);
    GiveDevice();
    engine::GameObject* page = engine::GameObject::Create("Page");
    view_ = CalendarEventController::Build(page->transform());
  }
  // Seven days from 2 March, the first `claimed` claimed (and `alsoClaimed`),
  // packages at 3 and 7.
  static CityEvent Week(int claimed, std::vector<int> alsoClaimed = {}) {
    // New reward objects are made on each call, so the week on show and the week handed to
    // NewClaimAnimation share no rewards. claimed is a count from the start, while alsoClaimed
    // holds zero-based positions: Week(2, {2}) marks days 1, 2 and 3.
    CityEvent event;
    event.IsCalendarEvent = true;
    std::vector<std::shared_ptr<CityEventReward>> days;
    for (int i = 0; i < 7; ++i) {
      auto day = std::make_shared<CityEventReward>();
      day->Id = 21 + i;
      day->AvaliableDate = DateTime(2024, 3, 2 + i);
      day->Claimed = i < claimed;
      days.push_back(day);
    }
    for (int i : alsoClaimed) days[static_cast<size_t>(i)]->Claimed = true;
    event.EventRewards = days;
    // The third value is the number of claims that earns the package, 3 or 7; the items follow in
    // the order they are handed out.
    event.EventPackages = std::vector<CityEventPackage>{
        {201, 1, 3, {{ReceivedItemType::COINS, 100}, {ReceivedItemType::TICKETS, 2}}},
        {202, 2, 7, {{ReceivedItemType::COINS, 300}, {ReceivedItemType::TICKETS, 1}}}};
    return event;
  }
  float PackageX(int slot) const {
    return view_->RewardPackages[slot]->PackageContainer->transform()->localPosition().x;
  }
  CalendarEventController* view_ = nullptr;
};

TEST_F(CalendarEventTest, TheWeekShowsItsDaysCounterAndPackages) {
  view_->SetCalendar(Week(2, {2}));  // days 1-3 claimed; day 4 is today
  EXPECT_EQ(view_->CounterClaimedRewards->text, "3");
  // Three of seven days are claimed, so the bar is 3/7 full. The package for 3 stands at 3/7 of
  // the rightmost position, and the one for 7 at the rightmost itself.
  EXPECT_NEAR(view_->RewardsProgress->FillFactor, 3.0f / 7, 1e-4);
  EXPECT_NEAR(PackageX(0), view_->RewardPackagesMostRight * 3 / 7, 1e-4);
  EXPECT_NEAR(PackageX(1), view_->RewardPackagesMostRight, 1e-4);
  EXPECT_TRUE(view_->RewardPackages[0]->open) << "earned before: shown open";
  EXPECT_FALSE(view_->RewardPackages[0]->opened) << "but hands nothing out";
  EXPECT_FALSE(view_->RewardPackages[1]->open);
  EXPECT_EQ(view_->RewardPackages[1]->PackageRewardNumber->text, "7");
  EXPECT_FALSE(view_->RewardPackages[2]->gameObject()->activeSelf()) << "no package";

  // With one claim and today the 4th day, days 2 and 3 are past and unclaimed and show as missed,
  // while days 5 to 7 lie ahead at half alpha. The table's day is a zero-based tile position.
  view_->SetCalendar(Week(1));  // day 2 and 3 missed
  const struct {
    int day;
    bool done, missed, today;
    float alpha;
  } tiles[] = {{0, true, false, false, 1},
               {1, false, true, false, 1},
               {3, false, false, true, 1},
               {4, false, false, false, 0.5f},
               {6, false, false, false, 0.5f}};
  for (const auto& t : tiles) {
    const CalendardDateItem& tile = *view_->DateItems[t.day];
    EXPECT_EQ(tile.SuccessObject->activeSelf(), t.done) << t.day;
    EXPECT_EQ(tile.FailedObject->activeSelf(), t.missed) << t.day;
    EXPECT_EQ(tile.CurrentObject->activeSelf(), t.today) << t.day;
    EXPECT_EQ(tile.alpha, t.alpha) << t.day;
  }
  EXPECT_FALSE(view_->DateItems[7]->gameObject()->activeSelf());
}

TEST_F(CalendarEventTest, TheSeventhClaimOpensItsPackageAndHandsOutItsItemsInOrder) {
  // Three days after 5 March is 8 March, the date of the last reward, so the claim falls on its
  // own day.
  world().clock().Set(kNow + 3 * 86400);  // day 7
  const CityEvent week = Week(7);
  view_->SetCalendar(Week(6));
  CalendarEventRewardPackage& last = *view_->RewardPackages[1];
  ASSERT_FALSE(last.open);
  // The view still shows six claims when the new week arrives, so it is the step from 6 to 7 that
  // opens the second package.
  view_->NewClaimAnimation(week);
  ASSERT_TRUE(RunUntil([&] { return !view_->animating; }, 15));
  EXPECT_EQ(view_->CounterClaimedRewards->text, "7");
  EXPECT_TRUE(last.open);
  EXPECT_FALSE(view_->RewardPackages[0]->opened) << "the package at 3 stays shut";
  // open and opened are two steps: the first is set by the time the claim animation ends, the
  // second may follow later, and items can be claimed once it is set.
  ASSERT_TRUE(RunUntil([&] { return last.opened; }, 5));

  last.ClaimItem();
  last.ClaimItem();
  ASSERT_EQ(last.handedOut.size(), 2u);
  EXPECT_EQ(last.handedOut[0].Value, 300);
  EXPECT_EQ(last.handedOut[1].ItemType, ReceivedItemType::TICKETS);
  const int before = TimesPosted(CurrencyManager::kUserCurrencyScript);
  last.ClaimItem();  // after the last item: closes and fetches the totals
  RunFor(1);
  EXPECT_FALSE(last.open);
  EXPECT_EQ(last.handedOut.size(), 2u);
  EXPECT_GT(TimesPosted(CurrencyManager::kUserCurrencyScript), before);
}

TEST_F(CalendarEventTest, ATapBeforeThePackageHasOpenedOnlyHidesTheFinger) {
  view_->SetCalendar(Week(2));
  CalendarEventRewardPackage& first = *view_->RewardPackages[0];
  first.OpenPackage();
  Frames(2);
  // After two frames the package is still opening and opened is not yet set. The finger is
  // switched on by hand so that the tap has something to hide.
  first.ClaimFinger->SetActive(true);
  first.ClaimItem();
  EXPECT_FALSE(first.ClaimFinger->activeSelf());
  EXPECT_TRUE(first.handedOut.empty());
  ASSERT_TRUE(RunUntil([&] { return first.opened; }, 5));
  first.ClaimItem();
  EXPECT_EQ(first.handedOut.size(), 1u);
}

// Going from 3 claims to 4 reaches no package: the one at 3 was earned before, and the next is at
// 7.
TEST_F(CalendarEventTest, AClaimReachingNoPackageOpensNone) {
  view_->SetCalendar(Week(3));
  view_->NewClaimAnimation(Week(4));
  ASSERT_TRUE(RunUntil([&] { return !view_->animating; }, 15));
  EXPECT_EQ(view_->CounterClaimedRewards->text, "4");
  EXPECT_FALSE(view_->RewardPackages[1]->open);
  EXPECT_FALSE(view_->RewardPackages[0]->opened);
}

}  // namespace
