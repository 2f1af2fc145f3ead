// The city timeline as the server reads it for a player: his own stars,
// visits and city, the travel cities in order without those coming soon,
// each city's claimed stars, and nothing of another player's.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/TimelineScripts.h"
#include "backend/TravelScripts.h"

namespace {

using backend::AccountScripts;
using backend::TimelineScripts;
using backend::TravelScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

constexpr std::int64_t kRome = 6;
constexpr std::int64_t kLisbon = 1;
constexpr std::int64_t kReykjavik = 9;  // coming soon

class TimelineScriptsTest : public job_player::JobPlayerTest {
 protected:
  Json Timeline(const std::string& uid) {
    const Answer a = Call(TimelineScripts::kTimelineScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"] : Json();
  }
  static Json Row(const Json& data, std::int64_t id) {
    for (const auto& row : data["locations"])
      if (row["id"] == id) return row;
    return Json();
  }
  void Claim(const std::string& uid, std::int64_t city, int star) {
    server_.Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, ?, ?, 1)",
        {AccountOf(uid), city, "star" + std::to_string(star) + "_claimed"});
  }
};

TEST_F(TimelineScriptsTest, AnswersHisOwnStarsVisitsAndCityInTravelOrder) {
  const std::string uid = Registered("device-A", "6");
  const std::string other = Registered("device-B", "6");
  server_.Db().Execute("UPDATE accounts SET stars = 7 WHERE id = ?", {AccountOf(uid)});
  Claim(uid, kRome, 1);
  Claim(uid, kRome, 3);
  Claim(other, kLisbon, 1);
  server_.Db().Execute(
      "INSERT INTO visited_cities (account_id, city_id, visited_at) VALUES (?, ?, 0)",
      {AccountOf(uid), kLisbon});

  const Json data = Timeline(uid);
  EXPECT_EQ(data["stars"], 7);
  EXPECT_EQ(data["location_id"], kRome);
  const Json rome = Row(data, kRome);
  ASSERT_TRUE(rome.is_object());
  EXPECT_EQ(rome["current"], 1);
  EXPECT_EQ(rome["visited"], 1);
  EXPECT_EQ(rome["stars"], 2);
  EXPECT_EQ(rome["souvenir_1"], 0) << "no sight completed";
  EXPECT_NE(rome["souvenir_1_image_url"], "") << "Rome has its three sights";
  EXPECT_EQ(rome["pickup_completed"], 0) << "no quest accepted";
  const Json lisbon = Row(data, kLisbon);
  EXPECT_EQ(lisbon["visited"], 1);
  EXPECT_EQ(lisbon["current"], 0);
  EXPECT_EQ(lisbon["stars"], 0) << "another player's star is not his";
  EXPECT_EQ(lisbon["souvenir_1_image_url"], "") << "no sights seeded there";
  EXPECT_TRUE(Row(data, kReykjavik).is_null()) << "coming soon";
  std::int64_t last = -1;
  for (const auto& row : data["locations"]) {
    EXPECT_GE(row["stars_required"].get<std::int64_t>(), last);
    last = row["stars_required"].get<std::int64_t>();
  }

  const Json theirs = Timeline(other);
  EXPECT_EQ(theirs["stars"], 0);
  EXPECT_EQ(Row(theirs, kLisbon)["visited"], 0);
  EXPECT_EQ(Row(theirs, kLisbon)["stars"], 1);
}

// Souvenirs and quest marks come from his completed sights and his quests,
// never another player's.
TEST_F(TimelineScriptsTest, SouvenirAndQuestMarksAreReadFromHisOwnRecords) {
  const std::string uid = Registered("device-A", "6");
  const std::string other = Registered("device-B", "6");
  auto& db = server_.Db();
  // He completed the first sight and accepted quest 1 (Rome to Lisbon);
  // the other completed all three sights and delivered quest 1.
  db.Execute("INSERT INTO sight_completions (account_id, sight_id, completed_at) VALUES (?, 1, 0)",
             {AccountOf(uid)});
  db.Execute("INSERT INTO user_quests (account_id, quest_id, accepted_at) VALUES (?, 1, 0)",
             {AccountOf(uid)});
  for (int sight = 1; sight <= 3; ++sight)
    db.Execute(
        "INSERT INTO sight_completions (account_id, sight_id, completed_at) VALUES (?, ?, 0)",
        {AccountOf(other), sight});
  db.Execute(
      "INSERT INTO user_quests (account_id, quest_id, accepted_at, completed_at) VALUES (?, 1, 0, "
      "1)",
      {AccountOf(other)});

  const Json mine = Timeline(uid);
  const Json rome = Row(mine, kRome);
  EXPECT_EQ(rome["souvenir_1"], 1);
  EXPECT_EQ(rome["souvenir_2"], 0);
  EXPECT_EQ(rome["souvenir_3"], 0);
  // Each sight shows its own picture.
  EXPECT_NE(rome["souvenir_1_image_url"], rome["souvenir_2_image_url"]);
  EXPECT_NE(rome["pickup_image_url"], "") << "quest 1 is picked up in Rome";
  EXPECT_EQ(rome["pickup_completed"], 1);
  EXPECT_EQ(rome["dropoff_completed"], 0);
  const Json lisbon = Row(mine, kLisbon);
  EXPECT_NE(lisbon["dropoff_image_url"], "") << "and dropped off in Lisbon";
  EXPECT_EQ(lisbon["dropoff_completed"], 0) << "only the other delivered it";

  const Json theirs = Timeline(other);
  EXPECT_EQ(Row(theirs, kRome)["souvenir_3"], 1);
  EXPECT_EQ(Row(theirs, kLisbon)["dropoff_completed"], 1);
  const Json fresh = Timeline(Registered("device-C", "6"));
  EXPECT_EQ(Row(fresh, kRome)["souvenir_1"], 0);
  EXPECT_EQ(Row(fresh, kRome)["pickup_completed"], 0);
}

TEST_F(TimelineScriptsTest, NoDeviceOrAWrongSessionIsRefused) {
  const std::string uid = Registered("device-A", "6");
  ExpectRefused(Call(TimelineScripts::kTimelineScript, backend::Fields{}),
                AccountScripts::kCodeUnknownUser, "without uid");
  ExpectRefused(Call(TimelineScripts::kTimelineScript, uid, {{"st", "00"}}),
                AccountScripts::kCodeBadSession, "another's session");
}

}  // namespace
