// The interstitial gate: its tests in order and the refusal each logs, the
// counters an ad seen leaves (the day's starting again after midnight, the
// total not), and the guitar ad's short notice before its interstitial.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/DateTime.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/QzSupersonicManager.h"
#include "game/startup/GameContent.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TravelContent.h"
#include "game/ui/ShortAdTextScript.h"

using namespace game;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// 2024-01-15 12:00 and 2024-11-05 12:00, UTC.
constexpr int64_t kJan15Noon = 1705320000;
// Year, month and day are joined without padding, so 2024, 11, 5 and 2024, 1, 15 both become
// 2024115.
constexpr int64_t kNov5Noon = 1730808000;
constexpr const char* kJan15Key = "AdsCount_2024115";

// One state of the gate and the answer expected from it. With both last-seen fields unset nothing
// is stored, which stands for a player who has not yet seen an ad.
struct GateCase {
  const char* name;
  int32_t adsPerDay;
  int32_t adsInterval;
  // Minutes since the last ad, or a stored text that is no time.
  std::optional<int> lastSeenMinutesAgo;
  // Used when no minutes are given; null leaves the preference unset.
  const char* lastSeenText;
  int32_t seenToday;
  bool travelling;
  bool blocked;
  bool allowed;
  // The refusal logged; empty when allowed.
  std::string log;
};

class AdGateTest : public testing_support::WorldTest,
                   public ::testing::WithParamInterface<GateCase> {
 protected:
  // The clock is fixed at noon of the day that kJan15Key names, so the count stored under that key
  // is today's.
  void SetUpWorld() override {
    world().clock().Set(kJan15Noon);
    // The gate learns of a trip from travel.
    RegisterTravelContent();
  }
};

// The rows stack several reasons to pin the order: travelling wins over the next-city block, the
// block wins over a zero allowance, and a zero allowance is named as such instead of as a used-up
// count. Equality already refuses: 3 seen of 3 allowed is too many, 2 of 3 is not.
TEST_P(AdGateTest, TheGateRefusesForTheFirstReasonThatHolds) {
  const GateCase& c = GetParam();
  CurrencyManager::Data().adsPerDay = c.adsPerDay;
  CurrencyManager::Data().adsInterval = c.adsInterval;
  CurrencyManager::Data().blockAdsUntilNextCity = c.blocked;
  GlobeScript::Travelling() = c.travelling;
  if (c.lastSeenMinutesAgo) {
    // The preference holds clock ticks as text, so the minutes are converted and subtracted from
    // now. An ad 10 minutes ago passes an interval of 5 and is refused by one of 15.
    const int64_t at = DateTime::Now().Ticks() - *c.lastSeenMinutesAgo * TimeSpan::TicksPerMinute;
    PlayerPrefs::SetString(CurrencyManager::kLastAdSeenPref, std::to_string(at));
  } else if (c.lastSeenText) {
    PlayerPrefs::SetString(CurrencyManager::kLastAdSeenPref, c.lastSeenText);
  }
  PlayerPrefs::SetInt(kJan15Key, c.seenToday);

  EXPECT_EQ(CurrencyManager::AllowAd(), c.allowed);
  const auto lines = world().log().Lines();
  // Finding the text at position 0 means the line starts with it. Counting these lines, besides
  // looking for the expected one, proves that the gate stopped at its first reason.
  int refusals = 0;
  for (const auto& line : lines)
    refusals += line.text.rfind("Not allowed to show ad", 0) == 0 ? 1 : 0;
  if (c.allowed) {
    EXPECT_EQ(refusals, 0);
  } else {
    EXPECT_TRUE(Logged(engine::LogLevel::Info, c.log)) << c.log;
    EXPECT_EQ(refusals, 1) << "later tests ran after a refusal";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdGateTest,
    ::testing::Values(
        GateCase{"TwoTodayLastTenMinutesAgoInterval5", 3, 5, 10, nullptr, 2, false, false, true,
                 ""},
        GateCase{"TwoTodayLastTenMinutesAgoInterval15", 3, 15, 10, nullptr, 2, false, false, false,
                 "Not allowed to show ad: Last ad seen less than minutes 15 ago."},
        GateCase{"LastSeenNoNumberSkipsTheInterval", 3, 15, std::nullopt, "yesterday", 2, false,
                 false, true, ""},
        GateCase{"NeverSeenBefore", 1, 15, std::nullopt, nullptr, 0, false, false, true, ""},
        GateCase{"TheDaysAllowanceUsedUp", 3, 5, 60, nullptr, 3, false, false, false,
                 "Not allowed to show ad: 3 ads seen today, 3 allowed."},
        GateCase{"NoAllowance", 0, 5, std::nullopt, nullptr, 0, false, false, false,
                 "Not allowed to show ad: AdsPerDay == 0"},
        GateCase{"BlockedUntilTheNextCity", 0, 5, std::nullopt, nullptr, 9, false, true, false,
                 "Not allowed to show ads until next city view"},
        GateCase{"TravellingTrumpsTheRest", 0, 15, 1, nullptr, 9, true, true, false,
                 "Not allowed to show ads while travelling"}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

class AdCountersTest : public testing_support::WorldTest {};

TEST_F(AdCountersTest, AnAdSeenCountsForItsLocalDayAndInTotal) {
  world().clock().Set(kJan15Noon);
  EXPECT_EQ(CurrencyManager::AdCount(), 0);
  CurrencyManager::AdSeen();
  CurrencyManager::AdSeen();
  // The last-seen time is stored as ticks in text form. The exact match relies on the test clock
  // standing still between the two calls.
  EXPECT_EQ(PlayerPrefs::GetString(CurrencyManager::kLastAdSeenPref),
            std::to_string(DateTime::Now().Ticks()));
  EXPECT_EQ(PlayerPrefs::GetInt(kJan15Key), 2);
  EXPECT_EQ(CurrencyManager::AdCount(), 2);

  // After midnight the day's count starts again; the total goes on.
  CurrencyManager::Data().adsPerDay = 2;
  CurrencyManager::Data().adsInterval = 5;
  // Two ads seen with two allowed: the day's allowance is used up.
  EXPECT_FALSE(CurrencyManager::AllowAd());
  // Noon plus 12 hours and 60 seconds is 00:01 on 16 January. More than 12 hours have passed since
  // the last ad, so the interval of 5 minutes does not refuse either.
  world().clock().Set(kJan15Noon + 12 * 3600 + 60);
  EXPECT_TRUE(CurrencyManager::AllowAd());
  CurrencyManager::AdSeen();
  EXPECT_EQ(PlayerPrefs::GetInt("AdsCount_2024116"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(kJan15Key), 2);
  EXPECT_EQ(CurrencyManager::AdCount(), 3);

  // The day key has no leading zeros: 5 November shares 15 January's.
  world().clock().Set(kNov5Noon);
  CurrencyManager::AdSeen();
  // The two from January plus this one.
  EXPECT_EQ(PlayerPrefs::GetInt(kJan15Key), 3);
}

class GuitarAdTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    RegisterGameContent();
    FirebaseManager::EnsureCreated();
    QzSupersonicManager::Init();
    currency = GameObject::Create("Currency")->AddComponent<CurrencyManager>();
    Frames(3);
    // An interstitial has to be ready before a test starts. Otherwise no ad would appear even with
    // the gate open, and the closed-gate test would pass for the wrong reason.
    ASSERT_TRUE(RunUntil([] { return QzSupersonicManager::WillShowInterstitial(); }));
    CurrencyManager::Data().adsPerDay = 3;
    CurrencyManager::Data().adsInterval = 5;
  }
  static bool NoticeUp() { return engine::FindObjectOfType<ShortAdTextScript>() != nullptr; }
  CurrencyManager* currency = nullptr;
};

TEST_F(GuitarAdTest, AShortNoticeStandsForOneAndAHalfSecondsBeforeTheInterstitial) {
  currency->ShowGuitarAd();
  Frames(1);
  EXPECT_TRUE(NoticeUp());
  // The two waits end roughly 0.1 seconds before and 0.1 seconds after the notice's time is up, so
  // the ad must come between them.
  RunFor(CurrencyManager::kShortAdSeconds - 0.1);
  EXPECT_EQ(CurrencyManager::AdCount(), 0);
  EXPECT_FALSE(QzSupersonicManager::InterstitialShowing());
  RunFor(0.2);
  // Counted as it was shown (the stand-in's ad may have closed since).
  EXPECT_EQ(CurrencyManager::AdCount(), 1);
}

TEST_F(GuitarAdTest, AClosedGateShowsNeitherNoticeNorAd) {
  // Overrides the allowance of 3 from the set-up, which is enough to close the gate.
  CurrencyManager::Data().adsPerDay = 0;
  currency->ShowGuitarAd();
  // Longer than the notice stands, so an interstitial that came late would have been counted by
  // now.
  RunFor(2);
  EXPECT_FALSE(NoticeUp());
  EXPECT_EQ(CurrencyManager::AdCount(), 0);
  EXPECT_FALSE(QzSupersonicManager::InterstitialShowing());
}

}  // namespace
