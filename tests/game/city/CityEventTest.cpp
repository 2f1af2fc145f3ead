// The city event record as "get_event.php" gives it: the lenient reading,
// the calendar order, the mission the player works on next and its
// progress, and the replies no record can be built from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Clock.h"
#include "WorldTest.h"
#include "game/city/CityEvent.h"

using namespace game;

namespace {

// Seconds in a day: the calendar dates in these records are counted in whole seconds, like kNow.
constexpr int64_t kDay = 86400;
// Noon of day 3 of a five-day calendar; midnight of its first day.
constexpr int64_t kNow = testing_support::NoonUtc(2024, 3, 6);
// Half a day back from noon is midnight of day 3, and two whole days more is midnight of day 1, so
// with kNow on March 6 the calendar starts on March 4.
constexpr int64_t kFirstDay = kNow - kDay / 2 - 2 * kDay;

// One mission as the backend sends it. `day` counts from 0, so day 2 starts at midnight of the
// current day. Its goal is fixed at 20: a `result` of 20 or more is reached, anything below is
// not.
Json Mission(int64_t id, int64_t day, int64_t result, bool claimed = false) {
  return Json{{"id", id},
              {"min_result", 20},
              {"result", result},
              {"claimed", claimed ? 1 : 0},
              {"started", 1},
              {"seconds_left_until_play", 0},
              {"avaliable_date", kFirstDay + day * kDay},
              {"result_type", "JOB"},
              {"result_scene", "Question"}};
}

// Wraps the missions, in the order given, in a record whose calendar flag is set, so a test can
// hand them over out of day order.
Json Calendar(std::vector<Json> missions) {
  return Json{{"id", 2}, {"calendar_event", 1}, {"seconds_left", 5 * kDay}, {"rewards", missions}};
}

// Pins the clock at kNow, so that which mission is missed, due today or still to come does not
// depend on when the tests run.
class CityEventTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().clock().Set(kNow, 0);
  }
  // Reads a record that is expected to be valid. A refusal is reported with its reason but does
  // not end the test, so an empty event is returned instead of dereferencing an empty optional.
  static CityEvent Read(const Json& data) {
    std::string why;
    auto event = CityEvent::FromJson(data, &why);
    EXPECT_TRUE(event.has_value()) << why;
    return event.value_or(CityEvent{});
  }
};

TEST_F(CityEventTest, NumbersReadTheSameAsTextAndOptionalKeysStayUnset) {
  const Json asNumbers = {{"id", 7},
                          {"name", "Week"},
                          {"calendar_event", 1},
                          {"seconds_left", 3600},
                          {"event_image_url", "https://x/a.png"},
                          {"event_image_scale_factor", 1.5},
                          {"rewards",
                           {{{"id", 3},
                             {"min_result", 20},
                             {"seconds_left_until_play", 90},
                             {"started", 1},
                             {"result_scene_job_id", 9}}}},
                          {"special_rewards",
                           {{{"id", 5},
                             {"required_rewards", 3},
                             {"reward",
                              {{{"item_type", "COINS"}, {"value", 10}},
                               {{"item_type", "GEMS"}, {"value", 1}},
                               {{"item_type", "ITEM"}, {"value", 72}}}}}}}};
  // Only the values reassigned below turn into text; the package stays numeric in both variants.
  Json asText = asNumbers;
  asText["id"] = "7";
  asText["calendar_event"] = "1";
  asText["seconds_left"] = "3600";
  asText["event_image_scale_factor"] = "1.5";
  asText["rewards"][0] = {{"id", "3"},
                          {"min_result", "20"},
                          {"seconds_left_until_play", "90"},
                          {"started", "1"},
                          {"result_scene_job_id", "9"}};
  for (const Json& data : {asNumbers, asText}) {
    const CityEvent e = Read(data);
    EXPECT_EQ(e.Id, 7);
    EXPECT_TRUE(e.IsCalendarEvent);
    EXPECT_FLOAT_EQ(e.EventImageScaleFactor, 1.5f);
    EXPECT_FALSE(e.Name2.has_value());
    // The reply gives seconds left while the record holds a point in time, so the check measures
    // its distance from the present.
    EXPECT_NEAR((e.DateTimeEnds - DateTime::Now()).TotalSeconds(), 3600, 1e-6);
    // Asserts rather than expects, because the next line dereferences the list's first element.
    ASSERT_TRUE(e.EventRewards && e.EventRewards->size() == 1);
    const CityEventReward& m = *e.EventRewards->front();
    EXPECT_EQ(m.MinResult, 20);
    EXPECT_TRUE(m.Started);
    EXPECT_EQ(m.ResultSceneJobId, 9);
    EXPECT_NEAR((m.DateTimeEnds - DateTime::Now()).TotalSeconds(), 90, 1e-6);
    // Neither variant sends "avaliable_date", so the field keeps its minimum value.
    EXPECT_EQ(m.AvaliableDate, DateTime::MinValue());
    ASSERT_TRUE(e.EventPackages && e.EventPackages->size() == 1);
    // A package without "sort_order" has 0, and an unknown kind is skipped.
    const CityEventPackage& p = e.EventPackages->front();
    EXPECT_EQ(p.Order, 0);
    // Three rewards were sent and two remain: GEMS is dropped, which moves ITEM up to index 1.
    ASSERT_EQ(p.RewardItems.size(), 2u);
    EXPECT_EQ(p.RewardItems[0].ItemType, ReceivedItemType::COINS);
    EXPECT_EQ(p.RewardItems[1].ItemType, ReceivedItemType::ITEM);
    EXPECT_EQ(p.RewardItems[1].Value, 72);
  }
  // The scale is read only beside a picture.
  Json noPicture = asNumbers;
  // The factor of 1.5 is still in the record; without the picture's address it is ignored and the
  // default of 1 stands.
  noPicture.erase("event_image_url");
  EXPECT_FLOAT_EQ(Read(noPicture).EventImageScaleFactor, 1.0f);
}

// Order is the mission's place in the reply, counted from 1, and survives the sorting. Mission 10
// came second and is moved to the front, yet keeps 2. Missions 30 and 31 share a day and stay in
// the order they were sent.
TEST_F(CityEventTest, CalendarDaysComeInDayOrderKeepingTheirNumbers) {
  const CityEvent e =
      Read(Calendar({Mission(30, 2, 0), Mission(10, 0, 0), Mission(31, 2, 0), Mission(20, 1, 0)}));
  std::vector<int64_t> ids, orders;
  for (const auto& m : *e.EventRewards) {
    ids.push_back(m->Id);
    orders.push_back(m->Order);
  }
  EXPECT_EQ(ids, (std::vector<int64_t>{10, 20, 30, 31}));
  EXPECT_EQ(orders, (std::vector<int64_t>{2, 4, 1, 3}));
}

// The next mission is worked out afresh on each call, so marking one as claimed is enough to move
// on to the following one.
TEST_F(CityEventTest, TheNextMissionOfACalendarIsADoneEarlierDayThenToday) {
  // Day 1 done and unclaimed, day 2 missed, day 3 today.
  CityEvent e = Read(Calendar(
      {Mission(1, 0, 20), Mission(2, 1, 5), Mission(3, 2, 0), Mission(4, 3, 0), Mission(5, 4, 0)}));
  ASSERT_NE(e.GetNextUnclaimedReward(), nullptr);
  EXPECT_EQ(e.GetNextUnclaimedReward()->Id, 1);
  EXPECT_FLOAT_EQ(e.GetNextUnclaimedRewardProgress(), 1.0f);
  (*e.EventRewards)[0]->Claimed = true;
  // The missed day is never offered again; today's is, whatever its result.
  ASSERT_NE(e.GetNextUnclaimedReward(), nullptr);
  EXPECT_EQ(e.GetNextUnclaimedReward()->Id, 3);
  // Today's mission has 0 of 20. The same 0 further down means that there is no mission at all,
  // which is why the pointer is checked beside it.
  EXPECT_FLOAT_EQ(e.GetNextUnclaimedRewardProgress(), 0.0f);
  (*e.EventRewards)[2]->Claimed = true;
  // Tomorrow's is not yet.
  EXPECT_EQ(e.GetNextUnclaimedReward(), nullptr);
  EXPECT_FLOAT_EQ(e.GetNextUnclaimedRewardProgress(), 0.0f);
}

// All three missions carry the first day's date. In a calendar the third, at 10 of 20, would count
// as missed; here dates do not matter and it is still offered, at a progress of 0.5.
TEST_F(CityEventTest, AnOrdinaryEventWorksThroughItsMissionsInOrder) {
  Json data = {{"id", 1},
               {"calendar_event", 0},
               {"seconds_left", 100},
               {"rewards", {Mission(1, 0, 30, true), Mission(2, 0, 30), Mission(3, 0, 10)}}};
  CityEvent e = Read(data);
  // Claimed first, then 30 of 20: reached, drawn full rather than past it.
  EXPECT_EQ(e.GetNextUnclaimedReward()->Id, 2);
  EXPECT_FLOAT_EQ(e.GetNextUnclaimedRewardProgress(), 1.0f);
  (*e.EventRewards)[1]->Claimed = true;
  EXPECT_FLOAT_EQ(e.GetNextUnclaimedRewardProgress(), 0.5f);
  (*e.EventRewards)[2]->Claimed = true;
  EXPECT_EQ(e.GetNextUnclaimedReward(), nullptr);
  EXPECT_FLOAT_EQ(e.GetNextUnclaimedRewardProgress(), 0.0f);
  // An event that was never read from a reply has no missions to offer and must answer with none.
  EXPECT_FALSE(CityEvent{}.GetNextUnclaimedReward());
}

TEST_F(CityEventTest, RepliesNoRecordCanBeBuiltFromGiveNone) {
  // The valid base: each case below copies it and spoils one thing, so a refusal can be put down
  // to that one change.
  const Json good = {
      {"id", 1}, {"calendar_event", 0}, {"seconds_left", 100}, {"rewards", {Mission(1, 0, 0)}}};
  struct Case {
    const char* what;
    Json data;
  };
  std::vector<Case> cases;
  auto without = [&](const char* key) {
    Json d = good;
    d.erase(key);
    return d;
  };
  auto with = [&](const char* key, Json value) {
    Json d = good;
    d[key] = std::move(value);
    return d;
  };
  // Changes the only mission of the list. A null value removes the key instead of sending null.
  auto mission = [&](const char* key, Json value) {
    Json d = good;
    if (value.is_null())
      d["rewards"][0].erase(key);
    else
      d["rewards"][0][key] = std::move(value);
    return d;
  };
  cases.push_back({"no calendar flag", without("calendar_event")});
  cases.push_back({"no end", without("seconds_left")});
  cases.push_back({"an end in words", with("seconds_left", "soon")});
  cases.push_back({"missions that are no list", with("rewards", Json{{"id", 1}})});
  cases.push_back({"packages that are no list", with("special_rewards", "none")});
  // The list itself is well formed; its single element, the number 3, is what cannot be read.
  cases.push_back({"a mission that is no object", with("rewards", Json::array({3}))});
  cases.push_back({"a mission without its wait", mission("seconds_left_until_play", nullptr)});
  cases.push_back({"a start in words", mission("started", "yes")});
  cases.push_back({"a claim in words", mission("claimed", "no")});
  cases.push_back({"a job in words", mission("result_scene_job_id", "quiz")});
  // The picture's address has to be there, since without it the scale set on the next line would
  // not be read and the record would be accepted.
  cases.push_back({"a scale in words", with("event_image_url", "https://x/a.png")});
  cases.back().data["event_image_scale_factor"] = "big";
  for (const Case& c : cases) EXPECT_FALSE(CityEvent::FromJson(c.data).has_value()) << c.what;
  // Shows that the base is accepted as it stands; otherwise every refusal above would prove
  // nothing.
  EXPECT_TRUE(CityEvent::FromJson(good).has_value());
  // Null lists are no lists at all.
  EXPECT_FALSE(Read(with("rewards", nullptr)).EventRewards.has_value());
}

}  // namespace
