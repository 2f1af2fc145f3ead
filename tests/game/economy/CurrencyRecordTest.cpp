// The currency record: what one currency object leaves in it, and the two
// reloads against the loopback backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/GuitarPinpointScript.h"
#include "game/services/FirebaseManager.h"
#include "platform/CloudServices.h"
#include "platform/LocalNotifications.h"

using namespace game;

namespace {

// An upper bound in seconds for waits on the backend. RunUntil ends as soon as its condition
// holds, so the usual case does not take this long.
constexpr double kLimit = 30;

Json Parsed(const char* text) { return Json::parse(text); }

// Returns a copy, so a test can go through the list while later renders change what is scheduled.
std::vector<platform::ScheduledNotification> Scheduled() {
  return platform::LocalNotifications::Current().Scheduled();
}

// Filters by name because other events go to the same service. The count runs from the start of
// the test, so the expected values add up over several renders.
int DayEvents() {
  int n = 0;
  for (const auto& e : platform::CloudServices::Current().Events())
    n += e.name == CurrencyManager::kDayStatsEvent ? 1 : 0;
  return n;
}

class CurrencyRecordTest : public testing_support::GameTest {};

// How each member is read: lenient numbers, texts and fallbacks.
TEST_F(CurrencyRecordTest, EachMemberIsReadAsItsReadingSays) {
  struct Case {
    const char* name;
    const char* object;
    std::function<bool()> holds;
  };
  // A reference to the live record, not a snapshot: the checks below capture it once and see
  // whatever the latest render left.
  const CurrencyState& s = CurrencyManager::Data();
  // A total may come as a number or as its text, and anything else gives 0: "many", a list, a
  // boolean, or 99999999999, which exceeds the 2147483647 a 32-bit member can hold. The fill rate
  // is a plain division, so 3 of 12 is 0.25, 2 of 0 is infinite and 0 of 0 is not a number. Code
  // using the rate has to expect the last two.
  const Case cases[] = {
      {"numbers as text read like numbers", R"({"coins": "120", "tickets": 7, "energy": "35"})",
       [&] { return s.coins == 120 && s.tickets == 7 && s.energy == 35; }},
      {"a missing total is 0", R"({"tickets": 3})", [&] { return s.coins == 0; }},
      {"an unreadable total is 0", R"({"coins": "many", "stars": [1]})",
       [&] { return s.coins == 0 && s.stars == 0; }},
      {"a flag is no number", R"({"coins": true, "max_energy": "100"})",
       [&] { return s.coins == 0 && s.maxEnergy == 100; }},
      {"a 32-bit member out of range is 0", R"({"ads_per_day": "99999999999"})",
       [&] { return s.adsPerDay == 0; }},
      {"is_night \"1\" is night", R"({"is_night": "1"})",
       [] { return Player::Data().timeStatus == DayTime::Night; }},
      {"is_night 1 is night", R"({"is_night": 1})",
       [] { return Player::Data().timeStatus == DayTime::Night; }},
      {"is_night true is day", R"({"is_night": true})",
       [] { return Player::Data().timeStatus == DayTime::Day; }},
      {"no is_night is day", R"({})", [] { return Player::Data().timeStatus == DayTime::Day; }},
      {"flags are 1 only", R"({"cross_promo_enabled": "1", "guitar_ad_active": 2})",
       [&] { return s.crossPromoEnabled && !s.guitarAdEnabled; }},
      {"weather items are whole number 1",
       R"({"has_sun_item": 1, "has_rain_item": "1", "has_snow_item": true})",
       [] {
         // Both 1 and "1" switch an item on, while the boolean true does not, which is why the
         // snow item is expected to be off.
         return Player::Data().HasSunItem && Player::Data().HasRainItem &&
                !Player::Data().HasSnowItem;
       }},
      {"the social reward is the text 1", R"({"pending_social_reward": 1})",
       [&] { return s.haveUnclaimedSocialRewards; }},
      {"texts fall back to empty", R"({"energy_item_image_url": null})",
       [&] { return s.energyItemImageUrl.empty() && s.backpackImageUrl.empty(); }},
      {"a full backpack of capacity 0", R"({"owned_items_size": 2})",
       [&] { return std::isinf(s.backpackFillRate) && s.backpackFillRate > 1; }},
      {"an empty backpack of capacity 0 is no number", R"({})",
       [&] { return std::isnan(s.backpackFillRate); }},
      {"the fill rate", R"({"owned_items_size": 3, "backpack_capacity": 12})",
       [&] { return s.backpackFillRate == 0.25f; }},
  };
  for (const auto& c : cases) {
    // The cases share one record without a reset between them. That works because the members
    // checked here fall back when they are absent: the 120 coins of the first case are 0 after the
    // second, whose object has none.
    CurrencyManager::RenderCurrency(Parsed(c.object));
    EXPECT_TRUE(c.holds()) << c.name;
    // Holds for every object, even an empty one: a render marks the record as filled and asks the
    // display to redraw.
    EXPECT_TRUE(CurrencyManager::Initiated() && CurrencyManager::ShouldRefresh()) << c.name;
  }
}

TEST_F(CurrencyRecordTest, MembersReadOnlyWhenPresentKeepTheirFieldsOtherwise) {
  CurrencyManager::RenderCurrency(Parsed(
      R"({"churn_boost_days": 7, "last_churn_boost": 1700000000,
          "pending_early_access_location_id": 12, "pending_early_access_end_date": 1800000000})"));
  const CurrencyState& s = CurrencyManager::Data();
  // Copied before the second render, since s follows the record and would otherwise be compared
  // with itself.
  const DateTime boost = s.lastChurnBoost;
  const DateTime ends = s.pendingEarlyAccessEnds;
  EXPECT_EQ(s.churnBoostDays, 7);
  EXPECT_EQ(s.pendingEarlyAccessId, 12);
  // Shows that the date was really read. Were it still at its default, the comparison after the
  // second render would hold without proving anything.
  EXPECT_GT(boost, DateTime::MinValue());

  CurrencyManager::RenderCurrency(
      Parsed(R"({"last_churn_boost": null, "pending_early_access_end_date": "soon"})"));
  // Three ways of not sending a value are covered: the days are absent, the boost date is null and
  // the end date is a text that is no time. All three fields keep what the first render stored.
  EXPECT_EQ(s.churnBoostDays, 7);
  EXPECT_EQ(s.lastChurnBoost, boost);
  EXPECT_EQ(s.pendingEarlyAccessEnds, ends);
  // The early-access city is read anew every time.
  EXPECT_EQ(s.pendingEarlyAccessId, 0);
}

TEST_F(CurrencyRecordTest, BoostersTakeTheListedTypesAndKeepTheOthers) {
  CurrencyManager::RenderCurrency(Parsed(R"({"boosters": [
      {"booster_type": "freeze", "boosters": 4}, {"booster_type": "5050", "boosters": "2"}]})"));
  // An entry replaces the count of its own type, so 5050 goes from 2 to 1, while freeze is not
  // listed and keeps its 4. Entries with an empty or absent type are dropped, and a count that
  // does not read gives 0.
  CurrencyManager::RenderCurrency(Parsed(R"({"boosters": [
      {"booster_type": "5050", "boosters": 1}, {"booster_type": "", "boosters": 9},
      {"boosters": 9}, {"booster_type": "magnet", "boosters": "x"}]})"));
  EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::BoosterFreeze), 4);
  EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::Booster5050), 1);
  EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::BoosterMagnet), 0);
  EXPECT_EQ(CurrencyManager::Data().boosters->count(""), 0u);
  // No list at all is treated like a list without entries: nothing is cleared.
  CurrencyManager::RenderCurrency(Parsed(R"({"boosters": null})"));
  EXPECT_EQ(CurrencyManager::GetBoosters(BoosterTypes::BoosterFreeze), 4);
}

TEST_F(CurrencyRecordTest, EnergyRemindersComeOnlyForAFullTimeMoreThanAMinuteAway) {
  struct Case {
    const char* name;
    const char* object;
    bool scheduled;
  };
  // The limit is strict, so 61 seconds schedules and 60 does not. The order matters too: the cases
  // without reminders follow ones that left three behind, and so show that a render also withdraws
  // what was scheduled earlier.
  const Case cases[] = {
      {"61 s", R"({"energy_refilled_in": 61})", true},
      {"60 s", R"({"energy_refilled_in": "60"})", false},
      {"again 61 s", R"({"energy_refilled_in": "61"})", true},
      {"absent", R"({})", false},
      {"null", R"({"energy_refilled_in": null})", false},
  };
  std::optional<DateTime> fullAt;
  for (const auto& c : cases) {
    // Taken before the render, because an object without the member must leave the stored time as
    // it was.
    const DateTime before = CurrencyManager::Data().energyFullAt;
    // Read just before the render, so the expected times can be off by the second that may turn in
    // between; the comparison below allows for 1.
    const int64_t now = world().clock().LocalUnixNow();
    CurrencyManager::RenderCurrency(Parsed(c.object));
    const auto pending = Scheduled();
    if (!c.scheduled) {
      EXPECT_TRUE(pending.empty()) << c.name;
      if (std::string(c.object) == "{}") {
        EXPECT_EQ(CurrencyManager::Data().energyFullAt, before);
      }
      continue;
    }
    ASSERT_EQ(pending.size(), 3u) << c.name;
    const int64_t hour = 3600;
    // The first reminder comes when the energy is full, the others 12 and 48 hours later. For 61
    // seconds that is 61, 43261 and 172861 seconds from now. They are compared by position, so the
    // list has to be in this order.
    const int64_t expected[] = {now + 61, now + 61 + 12 * hour, now + 61 + 48 * hour};
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(static_cast<double>(pending[i].notification.fireTime),
                  static_cast<double>(expected[i]), 1)
          << c.name << " reminder " << i;
    // The two late reminders share one text, and the one for the moment the energy is full has its
    // own.
    EXPECT_EQ(pending[1].notification.text, pending[2].notification.text);
    EXPECT_NE(pending[0].notification.text, pending[1].notification.text);
    EXPECT_EQ(CurrencyManager::Data().energyFullTimeLeft, 61);
    fullAt = CurrencyManager::Data().energyFullAt;
  }
  // Guards the table itself: it fails if no case got as far as the scheduled checks.
  EXPECT_TRUE(fullAt.has_value());
}

TEST_F(CurrencyRecordTest, TheGuitarGetsItsProgressAndARemindersOnlyBeyondAMinute) {
  struct Case {
    const char* name;
    const char* object;
    float progress;
    bool reminder;
  };
  // Progress is the share of the wait already over. From 1000 to 1600 is 600 seconds, and with 60
  // left that gives 1 - 60 / 600 = 0.9. A start equal to the end gives 0 instead of a division by
  // zero. The reminder depends on the seconds left alone, so the case without a wait still gets
  // one for its 300.
  const Case cases[] = {
      {"a minute left", R"({"last_guitar_start": 1000, "next_guitar_claim": 1600,
                            "next_guitar_claim_left": 60, "guitar_image_url": "g.png"})",
       0.9f, false},
      {"no wait at all", R"({"last_guitar_start": 500, "next_guitar_claim": 500,
                             "next_guitar_claim_left": 300})",
       0.0f, true},
      {"half way", R"({"last_guitar_start": "0", "next_guitar_claim": "400",
                       "next_guitar_claim_left": "200"})",
       0.5f, true},
  };
  for (const auto& c : cases) {
    // Notifications and the stored push key both outlive a render, so both are cleared; otherwise
    // a reminder from one case could decide the result of the next.
    platform::LocalNotifications::Current().CancelAll();
    engine::PlayerPrefs::DeleteKey("ANDROID_PUSH_" + std::string(CurrencyManager::kGuitarPushKey));
    CurrencyManager::RenderCurrency(Parsed(c.object));
    EXPECT_FLOAT_EQ(GuitarPinpointScript::Progress(), c.progress) << c.name;
    const auto pending = Scheduled();
    // Looks for the guitar's sign at the very start of the text, as other reminders may be in the
    // same list.
    const bool guitar = std::any_of(pending.begin(), pending.end(), [](const auto& n) {
      return n.notification.text.rfind(CurrencyManager::kGuitarPushSign, 0) == 0;
    });
    EXPECT_EQ(guitar, c.reminder) << c.name;
  }
  // The first case sent a picture and the last did not, so an absent address clears the old one
  // instead of keeping it.
  EXPECT_EQ(GuitarPinpointScript::ImageUrl(), "");
  // A guitar in the city shows what it was handed, also when made later.
  auto* guitar = engine::GameObject::Create("Guitar")->AddComponent<GuitarPinpointScript>();
  // Made after the renders, it still shows the half of the last case: the values are kept apart
  // from the object and picked up when it starts.
  EXPECT_FLOAT_EQ(guitar->shownProgress, 0.5f);
  CurrencyManager::RenderCurrency(Parsed(R"({"last_guitar_start": 0, "next_guitar_claim": 100,
      "next_guitar_claim_left": 75, "guitar_image_url": "street.png"})"));
  // An existing guitar is updated by the render itself, with no frame in between. Here 75 of 100
  // seconds are left, so the progress is 0.25.
  EXPECT_FLOAT_EQ(guitar->shownProgress, 0.25f);
  EXPECT_EQ(guitar->shownImageUrl, "street.png");
}

TEST_F(CurrencyRecordTest, DayStatisticsGoOutOnceAGameDay) {
  CurrencyManager::RenderCurrency(Parsed(R"({"trekvale_day": 4, "coins": 10, "stars": 2})"));
  // The same day with other totals sends nothing new: the day decides, not the change in the
  // numbers.
  CurrencyManager::RenderCurrency(Parsed(R"({"trekvale_day": 4, "coins": 30})"));
  EXPECT_EQ(DayEvents(), 1);
  // The mark is stored under a key that ends in the day, so each day has its own.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("REPORTED_QZ_DAY_STATS_4"), 1);
  CurrencyManager::RenderCurrency(Parsed(R"({"trekvale_day": "5"})"));
  EXPECT_EQ(DayEvents(), 2);
  // Day 5 came as text before and comes as a number now, and both count as the same day.
  CurrencyManager::RenderCurrency(Parsed(R"({"trekvale_day": 5})"));
  EXPECT_EQ(DayEvents(), 2);
}

TEST_F(CurrencyRecordTest, CityCountersChangeOnlyByTheMembersSent) {
  CurrencyManager::RenderCurrency(Parsed(R"({"user_location_jobs": "3",
      "user_location_visits": 2, "user_location_souvenir_2": 1,
      "user_location_tickets_earned": 8, "user_location_earned": 900})"));
  // The tickets go from 8 to 4, so a value sent replaces the old one and is not added to it. The
  // null leaves the 900 alone, the absent jobs stay at 3, and the boolean is not taken for 1,
  // which switches the souvenir off.
  CurrencyManager::RenderCurrency(Parsed(R"({"user_location_earned": null,
      "user_location_visits": "often", "user_location_tickets_earned": 4,
      "user_location_souvenir_2": true})"));
  const UserLocation& u = *CurrencyManager::Data().userLocationData;
  EXPECT_EQ(u.Jobs, 3);
  EXPECT_EQ(u.Earned, 900);
  // A strict counter that does not read keeps its value, with a log line.
  EXPECT_EQ(u.Visits, 2);
  // The warning names the member, so a value that was not taken can be traced to its source.
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "user_location_visits"));
  EXPECT_EQ(u.EarnedTickets, 4);
  EXPECT_FALSE(u.Souvenir2);
}

// Against the loopback backend: Loading is cleared however the reload ends.
TEST_F(CurrencyRecordTest, AReloadClearsLoadingWhetherItRendersOrFails) {
  GiveDevice();
  struct Case {
    const char* name;
    std::optional<backend::Fault> fault;
    bool renders;
  };
  const Case cases[] = {
      {"the backend's object", std::nullopt, true},
      {"an HTTP error", backend::Fault::HttpError(500), false},
      {"a malformed body", backend::Fault::MalformedBody(), false},
      {"no data object", backend::Fault::Body(R"({"success": true, "data": 5})"), false},
  };
  for (const auto& c : cases) {
    // Removes what the previous case injected, so that an unused fault cannot spoil the next
    // reply.
    server().ClearFaults();
    if (c.fault) server().InjectFault(backend::RewardScripts::kUserCurrencyScript, *c.fault);
    // A value no reply here produces. The backend's own object brings 0 coins for this player, so
    // 0 afterwards means that a render took place and -1 that none did.
    CurrencyManager::Data().coins = -1;
    CurrencyManager::Refresh(true);
    // Checked with no frame run since the call: the flag goes up together with the request, and
    // the wait below cannot end before the reload has begun.
    EXPECT_TRUE(CurrencyManager::Loading()) << c.name;
    EXPECT_TRUE(CurrencyManager::ShouldAnimate()) << c.name;
    ASSERT_TRUE(RunUntil([] { return !CurrencyManager::Loading(); }, kLimit)) << c.name;
    EXPECT_EQ(CurrencyManager::Coins() == 0, c.renders) << c.name;
  }
}

TEST_F(CurrencyRecordTest, BothReloadsSendTheTimeBasedEnergySwitchAsOneOrZero) {
  GiveDevice();
  const struct {
    const char* setting;
    const char* sent;
  } cases[] = {{"1", "1"}, {"0", "0"}, {"yes", "0"}};
  // The calls recorded so far. Every case adds two, so its own are at seen and seen + 1.
  size_t seen = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // Must come before the line below, which writes through the pointer to the remote
    // configuration.
    FirebaseManager::EnsureCreated();
    (*FirebaseManager::RemoteConfig())[FirebaseManager::kTimeBasedEnergy] = c.setting;
    CurrencyManager::Refresh(false);
    // The first reload has to be over before the second is sent; that fixes the order in which the
    // two calls are recorded.
    ASSERT_TRUE(RunUntil([] { return !CurrencyManager::Loading(); }, kLimit));
    bool called = false;
    CurrencyManager::RefreshCoinsAndTickets([&] { called = true; });
    ASSERT_TRUE(RunUntil([&] { return called; }, kLimit));
    const auto calls = Calls(backend::RewardScripts::kUserCurrencyScript);
    ASSERT_EQ(calls.size(), seen + 2);
    // The setting is compared with "1" and not read as a truth value, so "yes" is sent as "0".
    EXPECT_EQ(calls[seen].Field("tbe"), c.sent);
    EXPECT_EQ(calls[seen + 1].Field("tbe"), c.sent);
    seen = calls.size();
  }
}

TEST_F(CurrencyRecordTest, TheCoinsAndTicketsReloadCallsBackOnlyAfterARender) {
  GiveDevice();
  int called = 0;
  CurrencyManager::RefreshCoinsAndTickets([&] { ++called; });
  // Unlike Refresh, this reload does not raise the loading flag, so waiting for that flag to clear
  // would say nothing about it. The callback is the sign to wait for.
  EXPECT_FALSE(CurrencyManager::Loading());
  ASSERT_TRUE(RunUntil([&] { return called == 1; }, kLimit));
  EXPECT_TRUE(CurrencyManager::Initiated());
  // With no setting made in this test, the switch goes out as "0".
  EXPECT_EQ(Calls(backend::RewardScripts::kUserCurrencyScript).at(0).Field("tbe"), "0");

  server().InjectFault(backend::RewardScripts::kUserCurrencyScript, backend::Fault::HttpError(500));
  bool failedCalled = false;
  CurrencyManager::RefreshCoinsAndTickets([&] { failedCalled = true; });
  // Waits for the second request to be posted, counting the successful one above as the first.
  RunUntil([&] { return TimesPosted(backend::RewardScripts::kUserCurrencyScript) >= 2; }, kLimit);
  // The request being posted does not mean that its reply was handled, so the failure gets two
  // seconds in which a wrong callback would show.
  RunFor(2);
  EXPECT_FALSE(failedCalled);
}

}  // namespace
