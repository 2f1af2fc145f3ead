// Remote settings: the table of defaults, its lookups, the booster and
// energy-video helpers, the typed records and the screen logging.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WorldTest.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/common/BoosterTypes.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/PiggySettings.h"
#include "game/services/TrekvalePass.h"
#include "platform/CloudServices.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using game::FirebaseManager;

namespace {

// Needs no backend or device, because values are written straight into the table. SetRemote
// dereferences the table, so a manager must have been made first; it leaves the manager's own
// defaults as they are.
class RemoteSettingsTest : public testing_support::WorldTest {
 protected:
  // Stands for a fetched value replacing the stored one.
  void SetRemote(const std::string& key, const std::string& value) {
    (*FirebaseManager::RemoteConfig())[key] = value;
  }
  // Walks the live objects because Instance would not reveal a second manager.
  size_t ManagerObjects() {
    size_t n = 0;
    for (auto& o : world().objects())
      if (o->alive() && o->GetComponent<FirebaseManager>()) ++n;
    return n;
  }
};

// Every default except the season definitions, in the order the service
// client must receive them.
const std::vector<std::pair<std::string, std::string>> kExpectedDefaults = {
    {"predicted_churn", "0"},
    {"predicted_not_churn", "0"},
    {"onboarding_progress_enabled", "0"},
    {"post_job_video_enabled", "0"},
    {"crosspromo_enabled", "1"},
    {"adjust_events", "{}"},
    {"sleep_on_street_video", "1"},
    {"job_sight_unlocks_enabled", "1"},
    {"sight_job_unlocks", "0;5;10"},
    {"job_slot_unlocks", "0;10;15;20;25;50"},
    {"timeline_enabled", "1"},
    {"guitar_remove_minutes", "15"},
    {"extra_missions_available", "1"},
    {"city_diploma_available", "1"},
    {"city_diploma_day", "30"},
    {"start_energy", "40"},
    {"start_city_id", "6"},
    {"stats_free_views", "10"},
    {"booster_unlocks",
     R"({"bullseye_day":20,"freeze_day":10,"5050_day":5,"video_boost_day":3,"respin_day":2,"magnet_day":3,"swap_jobs_day":5})"},
    {"job_search_type", "newspaper"},
    {"time_based_energy", "0"},
    {"time_based_energy_per_hour", "50"},
    {"job_question_count", "10"},
    {"job_energy", "20"},
    {"refill_videos_per_day", "5"},
    {"refill_currency_price", R"({"type":"TICKETS","amount":5})"},
    {"free_energy_refill_day", "3"},
    {"piggy_settings",
     R"({"max_amount":"10000","min_amount":"7000","purchase_timer_hours":72,"min_day":15})"},
    {"voiceover_enabled", "0"},
    {"trekvale_pass_enabled", "1"},
    {"trekvale_pass_min_day", "10"},
};

// The lookups fall into two groups. Flags, numbers and typed records answer "missing" while there
// is no table, whereas the string and dictionary lookups make the manager and answer from its
// defaults in the same call.
TEST_F(RemoteSettingsTest, NothingAnswersBeforeTheFirstManagerAndTheFirstLookupCreatesIt) {
  EXPECT_FALSE(FirebaseManager::RemoteConfig().has_value());
  EXPECT_EQ(FirebaseManager::Instance(), nullptr);
  // These lookups never create the manager.
  EXPECT_FALSE(FirebaseManager::IsRemoteSettingEnabled("crosspromo_enabled"));
  EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("job_energy"), -1);
  EXPECT_EQ(FirebaseManager::GetRemoteConfigLongValue("trekvale_pass_min_day"), -1);
  EXPECT_FALSE(game::PiggySettings::Settings().has_value());
  // Checked a second time because the lookups above are the ones that must not have created it.
  EXPECT_EQ(FirebaseManager::Instance(), nullptr);

  EXPECT_EQ(FirebaseManager::GetRemoteConfigStringValue("job_energy"), "20");
  FirebaseManager* manager = FirebaseManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "FirebaseManager");
  // The same lookup gave -1 above; it reads 20 now that the string lookup has filled the table.
  EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("job_energy"), 20);
  EXPECT_TRUE(FirebaseManager::IsRemoteSettingEnabled("crosspromo_enabled"));
}

// The default text is "{}", so the result is an empty object, which is not the same as no result.
TEST_F(RemoteSettingsTest, DictionaryLookupCreatesTheTableToo) {
  std::optional<game::OrderedJson> events = FirebaseManager::GetDictionary("adjust_events");
  ASSERT_TRUE(events.has_value());
  EXPECT_TRUE(events->is_object());
  EXPECT_TRUE(events->empty());
  EXPECT_NE(FirebaseManager::Instance(), nullptr);
}

// Compares the defaults twice: the manager's ordered object by its keys, and the table by its
// text. With the 31 pairs above and the ten seasons there are 41 keys.
TEST_F(RemoteSettingsTest, DefaultsHoldEveryKeyInOrderAndTheTableHoldsTheirText) {
  FirebaseManager* manager = FirebaseManager::EnsureCreated();
  std::vector<std::string> expectedOrder;
  expectedOrder.reserve(std::size(kExpectedDefaults) + 10);
  for (auto& [key, value] : kExpectedDefaults) expectedOrder.push_back(key);
  for (int n = 1; n <= 10; ++n) expectedOrder.push_back("trekvale_pass_" + std::to_string(n));

  std::vector<std::string> order;
  for (auto& [key, value] : manager->defaults().items()) order.push_back(key);
  EXPECT_EQ(order, expectedOrder);
  // Objects stay objects among the defaults, for the service client.
  EXPECT_TRUE(manager->defaults()["booster_unlocks"].is_object());

  const auto& table = *FirebaseManager::RemoteConfig();
  // The loop below looks up expected keys only, so it is the size that catches an extra one.
  EXPECT_EQ(table.size(), expectedOrder.size());
  for (auto& [key, value] : kExpectedDefaults) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(table.count(key));
    // The comparison is by exact text, so objects such as booster_unlocks must be written without
    // spaces and with their members in the listed order.
    EXPECT_EQ(table.at(key), value);
  }
}

TEST_F(RemoteSettingsTest, CreatingTheManagerUnlocksTheCityDiploma) {
  // Set to 0 beforehand so that the 1 can come from the creation alone; no fetch takes part.
  PlayerPrefs::SetInt("CITY_DIPLOMA_UNLOCKED", 0);
  FirebaseManager::EnsureCreated();
  EXPECT_EQ(PlayerPrefs::GetInt("CITY_DIPLOMA_UNLOCKED"), 1);
}

// Flags are compared as text, without trimming or parsing: " 1" and "01" are off, although the
// integer lookups would read both as 1.
TEST_F(RemoteSettingsTest, OnlyTheExactTextOneIsEnabled) {
  FirebaseManager::EnsureCreated();
  const struct {
    const char* value;
    bool enabled;
  } cases[] = {{"1", true},   {"true", false}, {"True", false}, {"0", false},
               {" 1", false}, {"1 ", false},   {"01", false},   {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetRemote("crosspromo_enabled", c.value);
    EXPECT_EQ(FirebaseManager::IsRemoteSettingEnabled("crosspromo_enabled"), c.enabled);
    // The churn prediction goes through the same table of values, so it must follow the same rule.
    SetRemote("predicted_churn", c.value);
    EXPECT_EQ(FirebaseManager::WillChurn(), c.enabled);
  }
}

// A missing key is an ordinary answer and stays out of the error log. A key that is present but
// holds unreadable text does log an error, as the integer test shows.
TEST_F(RemoteSettingsTest, UnknownKeysGiveTheMissingAnswersWithoutAnErrorLine) {
  FirebaseManager::EnsureCreated();
  EXPECT_FALSE(FirebaseManager::IsRemoteSettingEnabled("no_such_key"));
  EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("no_such_key"), -1);
  EXPECT_EQ(FirebaseManager::GetRemoteConfigLongValue("no_such_key"), -1);
  EXPECT_EQ(FirebaseManager::GetRemoteConfigStringValue("no_such_key"), std::nullopt);
  EXPECT_EQ(FirebaseManager::GetDictionary("no_such_key"), std::nullopt);
  EXPECT_FALSE(FirebaseManager::GetRemoteConfigValue<game::PiggySettings>("no_such_key"));
  EXPECT_EQ(world().log().Count(LogLevel::Error), 0u);
}

// Surrounding spaces and one sign are accepted, but the rest must be digits alone. "3000000000" is
// above the 32-bit limit of 2147483647, so the int lookup gives -1 while the long one reads it.
TEST_F(RemoteSettingsTest, IntegerLookupsReadDecimalTextAndRejectTheRestWithALogLine) {
  FirebaseManager::EnsureCreated();
  const struct {
    const char* value;
    int asInt;  // -1: rejected
    int64_t asLong;
  } cases[] = {
      {"20", 20, 20},
      {"-7", -7, -7},
      {" 15 ", 15, 15},
      {"+3", 3, 3},
      {"3000000000", -1, 3000000000LL},  // too big for 32 bits only
      {"12.5", -1, -1},
      {"abc", -1, -1},
      {"", -1, -1},
      {"5x", -1, -1},
      {"+-5", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The error lines are counted per row, so the earlier ones have to go.
    world().log().Clear();
    SetRemote("job_energy", c.value);
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("job_energy"), c.asInt);
    EXPECT_EQ(FirebaseManager::GetRemoteConfigLongValue("job_energy"), c.asLong);
    // Each lookup that gives -1 must write one error line: 2 for "abc", 1 for "3000000000", 0 for
    // "20". This works because no row holds a real -1, which would be counted as rejected.
    size_t rejected = (c.asInt == -1) + (c.asLong == -1);
    EXPECT_EQ(world().log().Count(LogLevel::Error), rejected);
    if (rejected) {
      // The line quotes the text as it was stored, so spaces or an empty value can be seen in the
      // log.
      EXPECT_TRUE(Logged(LogLevel::Error,
                         "job_energy is not a decimal integer: \"" + std::string(c.value) + "\""));
    }
  }
}

// The type plus "_day" is the member looked up in booster_unlocks. A booster is on from its day
// onward, and the days left are that day minus the current one: bullseye on day 1 gives 20 - 1 =
// 19. An unknown type has day 0 and a fixed 5 days left, not 0 - 1.
TEST_F(RemoteSettingsTest, BoosterDaysFollowTheGameDay) {
  FirebaseManager::EnsureCreated();
  const struct {
    std::string type;
    bool enabledDay1, enabledDay2;
    int64_t day, leftOnDay1;
  } cases[] = {
      {game::BoosterTypes::BoosterRespin, false, true, 2, 1},
      {game::BoosterTypes::BoosterBullseye, false, false, 20, 19},
      {game::BoosterTypes::BoosterFreeze, false, false, 10, 9},
      {game::BoosterTypes::Booster5050, false, false, 5, 4},
      {game::BoosterTypes::BoosterMagnet, false, false, 3, 2},
      {game::BoosterTypes::BoosterSwapJobs, false, false, 5, 4},
      {"video_boost", false, false, 3, 2},
      {"unknown", false, false, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Set again in each row, because the row before ended on day 2.
    game::CurrencyManager::SetTrekvaleDay(1);
    EXPECT_EQ(FirebaseManager::IsBoosterEnabled(c.type), c.enabledDay1);
    EXPECT_EQ(FirebaseManager::GetBoosterEnabledDay(c.type), c.day);
    EXPECT_EQ(FirebaseManager::GetBoosterEnabledDaysLeft(c.type), c.leftOnDay1);
    game::CurrencyManager::SetTrekvaleDay(2);
    EXPECT_EQ(FirebaseManager::IsBoosterEnabled(c.type), c.enabledDay2);
  }
  game::CurrencyManager::SetTrekvaleDay(25);
  EXPECT_TRUE(FirebaseManager::IsBoosterEnabled("bullseye"));
  // The difference is not cut off at zero: 20 - 25 = -5.
  EXPECT_EQ(FirebaseManager::GetBoosterEnabledDaysLeft("bullseye"), -5);
}

TEST_F(RemoteSettingsTest, BoosterUnlocksThatDoNotReadCountAsMissing) {
  FirebaseManager::EnsureCreated();
  // Day 30 is past the unlock days in use, so a booster that is off here is off because its text
  // cannot be read, not because it is too early.
  game::CurrencyManager::SetTrekvaleDay(30);
  const struct {
    const char* unlocks;
    bool enabled;
    int64_t day, left;
  } cases[] = {
      {R"({"respin_day":"4"})", true, 4, -26},  // numbers may come as text
      {R"({"respin_day":"soon"})", false, 0, 5},
      {R"({"respin_day":null})", false, 0, 5},
      {R"(["respin_day",4])", false, 0, 5},
      {"respin_day=4", false, 0, 5},
      {"", false, 0, 5},
  };
  // Text that is no number, a null, a list, plain text and an empty value all give the answers of
  // an unknown booster: off, day 0, 5 left. The readable "4" gives 4 - 30 = -26.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unlocks);
    SetRemote("booster_unlocks", c.unlocks);
    EXPECT_EQ(FirebaseManager::IsBoosterEnabled("respin"), c.enabled);
    EXPECT_EQ(FirebaseManager::GetBoosterEnabledDay("respin"), c.day);
    EXPECT_EQ(FirebaseManager::GetBoosterEnabledDaysLeft("respin"), c.left);
  }
}

TEST_F(RemoteSettingsTest, DictionaryKeepsTheMembersInTheirOrder) {
  FirebaseManager::EnsureCreated();
  // The keys are out of alphabetical order on purpose: a container that sorts would return alpha,
  // mid, zeta.
  SetRemote("adjust_events", R"({"zeta":"a1","alpha":"b2","mid":"c3"})");
  std::optional<game::OrderedJson> d = FirebaseManager::GetDictionary("adjust_events");
  ASSERT_TRUE(d.has_value());
  std::vector<std::string> keys;
  for (auto& [key, value] : d->items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));

  // Valid JSON, but a list has no members to look up, so it does not count as a dictionary.
  SetRemote("adjust_events", "[1,2]");
  EXPECT_EQ(FirebaseManager::GetDictionary("adjust_events"), std::nullopt);
}

// The count is kept in one pref per local date, and the videos left are refill_videos_per_day
// minus that count. Nothing is reset at midnight: the new date simply has no pref yet.
TEST_F(RemoteSettingsTest, EnergyVideosCountPerLocalDay) {
  FirebaseManager::EnsureCreated();
  // 2024-03-07 22:59:50 UTC is 23:59:50 local at UTC+1.
  world().clock().Set(1709852390, 3600);
  EXPECT_EQ(FirebaseManager::EnergyVideosLeft(), 5);
  for (int i = 0; i < 3; ++i) FirebaseManager::SeenEnergyVideo();
  // Three of the default five are used, leaving 2.
  EXPECT_EQ(FirebaseManager::EnergyVideosLeft(), 2);
  // Month and day are written without leading zeros. Changing that would make the counts already
  // stored unreachable.
  EXPECT_EQ(PlayerPrefs::GetInt("ENERGY_VIDEOS_2024-3-7"), 3);

  RunFor(20);  // past local midnight, though still 7 March in UTC
  // Ten of the 20 seconds reach midnight, so it is now 00:00:10 local on 8 March, and the full
  // five are back.
  EXPECT_EQ(FirebaseManager::EnergyVideosLeft(), 5);
  FirebaseManager::SeenEnergyVideo();
  EXPECT_EQ(PlayerPrefs::GetInt("ENERGY_VIDEOS_2024-3-8"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ENERGY_VIDEOS_2024-3-7"), 3);  // old days stay
}

// The default mixes both forms, with the amounts as text and the day and hours as numbers, and
// they read alike.
TEST_F(RemoteSettingsTest, PiggySettingsReadNumbersSentAsText) {
  FirebaseManager::EnsureCreated();
  std::optional<game::PiggySettings> s = game::PiggySettings::Settings();
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->MinDay, 15);
  EXPECT_EQ(s->MaxAmount, 10000);
  EXPECT_EQ(s->MinAmount, 7000);
  EXPECT_EQ(s->PurchaseTimerHours, 72);

  // Days 14 and 15 lie on either side of the default min_day, which itself counts as enabled.
  game::CurrencyManager::SetTrekvaleDay(14);
  EXPECT_FALSE(game::PiggySettings::Enabled());
  game::CurrencyManager::SetTrekvaleDay(15);
  EXPECT_TRUE(game::PiggySettings::Enabled());

  SetRemote("piggy_settings", R"({"min_day":"3","max_amount":500})");
  s = game::PiggySettings::Settings();
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->MinDay, 3);
  EXPECT_EQ(s->MaxAmount, 500);
  // The new text replaces the old one as a whole. The missing min_amount therefore becomes the
  // record's own 0, not the 7000 of the default text.
  EXPECT_EQ(s->MinAmount, 0);  // absent members keep their defaults
}

// An absent member is accepted, but a member of the wrong kind rejects the whole record, and the
// log line names it. 99999999999 is a whole number yet too big for its field, so it gets a reason
// of its own.
TEST_F(RemoteSettingsTest, TypedReadThatDoesNotFitLogsTheLineAndGivesNone) {
  FirebaseManager::EnsureCreated();
  // Far beyond the default min_day, so Enabled can be false only because the settings do not read.
  game::CurrencyManager::SetTrekvaleDay(100);
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"{min_day:15", "The text is not JSON."},
      {"", "The text is not JSON."},
      {"[15]", "The value is not a JSON object."},
      {"15", "The value is not a JSON object."},
      {R"({"min_day":"soon"})", "Member min_day is not a whole number"},
      {R"({"max_amount":{"v":1}})", "Member max_amount is not a whole number"},
      {R"({"purchase_timer_hours":99999999999})", "Member purchase_timer_hours is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    world().log().Clear();
    SetRemote("piggy_settings", c.text);
    EXPECT_FALSE(game::PiggySettings::Settings().has_value());
    EXPECT_TRUE(Logged(LogLevel::Error, std::string("Could not get value piggy_settings in type "
                                                    "PiggySettings. ") +
                                            c.reason));
    EXPECT_FALSE(game::PiggySettings::Enabled());
  }
}

TEST_F(RemoteSettingsTest, DefaultSeasonsAreTenAlikeDefinitions) {
  FirebaseManager::EnsureCreated();
  // The complete set of allowed names. A new reward type in the default seasons has to be added
  // here too.
  const std::set<std::string> rewardTypes = {
      "coins", "tickets", "freeze_boosters", "5050_boosters", "bullseye_boosters", "items"};
  auto first = FirebaseManager::GetRemoteConfigValue<game::TrekvalePass>("trekvale_pass_1");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->PassTimer, 2592000);
  // The tracks are optional lists reached through pointers, so ** first follows the pointer and
  // then unwraps the list. The check at the top of the loop must stop the test before an absent
  // track is unwrapped.
  for (const auto* track : {&first->FreeRewards, &first->GoldRewards, &first->DiamondRewards}) {
    ASSERT_TRUE(track->has_value());
    ASSERT_EQ((*track)->size(), 30u);
    for (const auto& r : **track) {
      EXPECT_TRUE(rewardTypes.count(r.RewardType)) << r.RewardType;
      EXPECT_GT(r.Amount, 0);
      EXPECT_EQ(r.TokenCost, 100);
      if (r.RewardType == "items") {
        // An item reward has to say which item it gives; for the other types the id is not looked
        // at.
        EXPECT_GT(r.ItemId, 0);
      }
    }
  }
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    auto season = FirebaseManager::GetRemoteConfigValue<game::TrekvalePass>("trekvale_pass_" +
                                                                            std::to_string(n));
    ASSERT_TRUE(season.has_value());
    EXPECT_EQ(season->PassSeason, n);
    // The number is the one intended difference, so it is evened out before the whole record is
    // compared with season 1. This changes the copy read here, not the table.
    season->PassSeason = 1;
    EXPECT_EQ(*season, *first);
  }
  EXPECT_EQ(world().log().Count(LogLevel::Error), 0u);
}

// Numbers may come as text and members may be absent, but a track must be a list, its entries
// objects and the reward type text.
TEST_F(RemoteSettingsTest, SeasonReadsLenientlyButRejectsWrongShapes) {
  FirebaseManager::EnsureCreated();
  SetRemote("trekvale_pass_3",
            R"({"pass_timer":"600","pass_season":"3","free":[{"reward_type":"items","amount":"1",)"
            R"("token_cost":"50","item_id":"77"},{"reward_type":"coins","amount":10}]})");
  auto season = FirebaseManager::GetRemoteConfigValue<game::TrekvalePass>("trekvale_pass_3");
  ASSERT_TRUE(season.has_value());
  EXPECT_EQ(season->PassTimer, 600);
  EXPECT_EQ(season->PassSeason, 3);
  ASSERT_TRUE(season->FreeRewards.has_value());
  ASSERT_EQ(season->FreeRewards->size(), 2u);
  // Builds the expected reward with all four fields set. The second entry in the text has no cost
  // or item id, and both must read as 0.
  const auto reward = [](const char* type, int64_t amount, int cost, int64_t item) {
    game::TrekvalePassReward r;
    r.RewardType = type;
    r.Amount = amount;
    r.TokenCost = cost;
    r.ItemId = item;
    return r;
  };
  EXPECT_EQ((*season->FreeRewards)[0], reward("items", 1, 50, 77));
  EXPECT_EQ((*season->FreeRewards)[1], reward("coins", 10, 0, 0));
  // Without the other two tracks the season cannot be played.
  EXPECT_FALSE(season->GoldRewards.has_value());
  // Reading and validity are separate: this season reads without an error, yet it is not valid
  // with one track alone.
  EXPECT_FALSE(season->Valid());

  // One bad entry rejects the whole season. The reason is built from the outside in, first the
  // track, then the entry counted from 0, then the member, as in "Member diamond entry 0: Member
  // amount is not a whole number".
  const struct {
    const char* text;
    const char* reason;
  } bad[] = {
      {R"({"free":5})", "Member free is not a list"},
      {R"({"gold":[7]})", "Member gold entry 0: The value is not a JSON object."},
      {R"({"diamond":[{"amount":"lots"}]})",
       "Member diamond entry 0: Member amount is not a whole number"},
      {R"({"free":[{"reward_type":["coins"]}]})",
       "Member free entry 0: Member reward_type is not text"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    world().log().Clear();
    SetRemote("trekvale_pass_3", c.text);
    EXPECT_FALSE(FirebaseManager::GetRemoteConfigValue<game::TrekvalePass>("trekvale_pass_3"));
    EXPECT_TRUE(Logged(LogLevel::Error, std::string("Could not get value trekvale_pass_3 in type "
                                                    "TrekvalePass. ") +
                                            c.reason));
  }
}

TEST_F(RemoteSettingsTest, SecondCreationKeepsTheOneManagerAndItsTable) {
  FirebaseManager* first = FirebaseManager::EnsureCreated();
  SetRemote("job_energy", "25");  // as a fetch would
  // Creation sets this pref to 1, so a 0 at the end of the next block shows that the second call
  // did not run the set-up again.
  PlayerPrefs::SetInt("CITY_DIPLOMA_UNLOCKED", 0);

  EXPECT_EQ(FirebaseManager::EnsureCreated(), first);
  EXPECT_EQ(FirebaseManager::GetRemoteConfigStringValue("job_energy"), "25");
  EXPECT_TRUE(FirebaseManager::GetDictionary("booster_unlocks").has_value());
  EXPECT_EQ(ManagerObjects(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("CITY_DIPLOMA_UNLOCKED"), 0);

  // One added by hand beside the live one removes itself.
  engine::GameObject::Create("Stray")->AddComponent<FirebaseManager>();
  // The stray one needs a frame before it is gone from the live objects.
  Frames(1);
  EXPECT_EQ(ManagerObjects(), 1u);
  EXPECT_EQ(FirebaseManager::Instance(), first);
  // Still the changed value: the stray manager must not have refilled the shared table while it
  // existed.
  EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("job_energy"), 25);
}

TEST_F(RemoteSettingsTest, RecreatingAfterDestroyResetsTheTableToTheDefaults) {
  FirebaseManager* first = FirebaseManager::EnsureCreated();
  SetRemote("job_energy", "25");
  SetRemote("log_event2", "{}");  // a fetched key without a default
  engine::Destroy(first->gameObject());
  Frames(1);
  // Must stop the test if a manager is left, because the next lookups depend on there being none.
  ASSERT_EQ(FirebaseManager::Instance(), nullptr);
  // The table outlives its manager until a new one is made.
  EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("job_energy"), 25);

  EXPECT_EQ(FirebaseManager::GetRemoteConfigStringValue("job_energy"), "20");
  EXPECT_NE(FirebaseManager::Instance(), nullptr);
  // The table is replaced, not merged, so a key that came from a fetch alone is gone.
  EXPECT_EQ(FirebaseManager::GetRemoteConfigStringValue("log_event2"), std::nullopt);
  EXPECT_EQ(ManagerObjects(), 1u);
}

TEST_F(RemoteSettingsTest, ManagerSurvivesSceneChanges) {
  engine::SceneManager::Register("Start", [](engine::Scene&) {});
  engine::SceneManager::Register("City", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Start");
  Frames(1);
  // Made while Start is loaded, so the change to City would take it away if it belonged to the
  // scene.
  FirebaseManager* manager = FirebaseManager::EnsureCreated();
  engine::SceneManager::LoadScene("City");
  Frames(2);
  EXPECT_EQ(FirebaseManager::Instance(), manager);
  EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("job_energy"), 20);
}

// The lookup runs inside the scene builder, which makes the manager in the middle of a load. The
// table has to answer within that same call, without waiting for a frame.
TEST_F(RemoteSettingsTest, CreatedWhileASceneIsBuiltTheTableExistsAtOnce) {
  std::optional<std::string> seen;
  engine::SceneManager::Register("City", [&](engine::Scene&) {
    seen = FirebaseManager::GetRemoteConfigStringValue("start_city_id");
  });
  engine::SceneManager::LoadScene("City");
  Frames(2);
  // An empty optional is not equal to "6", so this also fails if the builder did not run.
  EXPECT_EQ(seen, "6");
  EXPECT_EQ(ManagerObjects(), 1u);
}

// No manager is made first: logging a screen works without one.
TEST_F(RemoteSettingsTest, ScreenViewsGoToTheAnalyticsClient) {
  FirebaseManager::LogScreen("Splash");
  FirebaseManager::LogScreen("Loading - City");
  const std::vector<platform::LoggedEvent> expected = {
      {"screen_view", {{"screen_name", "Splash"}}},
      {"screen_view", {{"screen_name", "Loading - City"}}},
  };
  // The whole event list is compared, so the order counts and an additional event would fail the
  // test.
  EXPECT_EQ(platform::CloudServices::Current().Events(), expected);
}

}  // namespace
