// Reading the timeline reply: defaults for what is missing, and a city
// with a flag or a star count outside what the strip can draw makes no
// timeline at all.
#include <gtest/gtest.h>

#include <string>

#include "game/travel/TimelineModel.h"

using game::Json;
using game::TimelineLocationModel;
using game::TimelineModel;

namespace {

// The two cities are the extremes: Rome gives every field, mixing numbers with digits in quotes
// ("6", "1" beside 6, 1), and the second gives only its id, so whatever it holds beyond that is a
// default. Reading one form but not the other fails here.
TEST(TimelineModelTest, ReadsEveryFieldFromNumbersOrTheirText) {
  const Json data = Json::parse(R"({"stars": "7", "location_id": 6, "locations": [
    {"id": "6", "name": "Rome", "stars_required": "0", "stars": "5", "visited": "1",
     "current": 1, "souvenir_1": 1, "souvenir_2": "0", "souvenir_3": 0,
     "souvenir_1_image_url": "a", "souvenir_2_image_url": "b", "souvenir_3_image_url": "c",
     "pickup_image_url": "p", "dropoff_image_url": "", "pickup_completed": "1",
     "dropoff_completed": 0},
    {"id": 1}]})");
  const auto m = TimelineModel::Parse(data);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->Stars, 7);
  EXPECT_EQ(m->LocationId, 6);
  ASSERT_EQ(m->Locations.size(), 2u);
  const TimelineLocationModel& rome = m->Locations[0];
  EXPECT_EQ(rome.Id, 6);
  EXPECT_EQ(rome.Name, "Rome");
  EXPECT_EQ(rome.Stars, 5);
  EXPECT_TRUE(rome.Visited && rome.Current && rome.Souvenir1 && rome.QuestPickupCompleted);
  EXPECT_FALSE(rome.Souvenir2 || rome.Souvenir3 || rome.QuestDropoffCompleted);
  EXPECT_EQ(rome.Souvenir3ImageUrl, "c");
  EXPECT_EQ(rome.QuestPickupImageUrl, "p");
  const TimelineLocationModel& bare = m->Locations[1];
  EXPECT_EQ(bare.Id, 1);
  EXPECT_EQ(bare.Name, "");
  EXPECT_EQ(bare.Stars, 0);
  EXPECT_FALSE(bare.Visited || bare.Current);
  EXPECT_EQ(bare.QuestDropoffImageUrl, "");
}

// Each case breaks one thing, and the reason must contain the quoted field name or the phrase
// listed, so a reply turned down for some other cause still fails the test.
TEST(TimelineModelTest, AnUnusableCityOrListMakesNoTimelineAndSaysWhy) {
  struct Case {
    const char* name;
    const char* data;
    const char* why;
  };
  // The numeric cases sit just past the edges: 2 and 1.5 for a flag that may be 0 or 1, and 6 and
  // -1 for stars that run from 0 to 5.
  const Case cases[] = {
      {"a flag as a word", R"({"locations": [{"id": 6, "visited": "yes"}]})", "\"visited\""},
      {"a flag of 2", R"({"locations": [{"id": 6, "current": 2}]})", "\"current\""},
      {"a flag as a fraction", R"({"locations": [{"id": 6, "souvenir_2": 1.5}]})",
       "\"souvenir_2\""},
      {"a flag as an object", R"({"locations": [{"id": 6, "pickup_completed": {}}]})",
       "\"pickup_completed\""},
      {"six stars", R"({"locations": [{"id": 6, "stars": 6}]})", "\"stars\""},
      {"stars below 0", R"({"locations": [{"id": 6, "stars": -1}]})", "\"stars\""},
      {"stars as a word", R"({"locations": [{"id": 6, "stars": "many"}]})", "\"stars\""},
      {"a city not an object", R"({"locations": [6]})", "not an object"},
      {"no list", R"({"stars": 3})", "no list"},
      {"a list that is an object", R"({"locations": {}})", "no list"},
  };
  for (const Case& c : cases) {
    // Declared afresh for each case, so the reason left by an earlier one cannot satisfy the
    // search.
    std::string why;
    EXPECT_FALSE(TimelineModel::Parse(Json::parse(c.data), &why).has_value()) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
  // Here the top level itself is an array, and no reason string is passed: that argument is
  // optional.
  EXPECT_FALSE(TimelineModel::Parse(Json::array()).has_value());
}

}  // namespace
