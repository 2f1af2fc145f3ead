// The city-event scripts as the game client calls them: signed form posts
// over real HTTP from a bare libcurl client.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "ScriptTest.h"
#include "backend/EventScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::EventScripts;
using backend::Fields;
using raw_post::Answer;

using raw_post::Code;
using raw_post::Success;

class EventScriptsTest : public raw_post::ScriptTest {
 protected:
  EventScriptsTest() {
    // The seed's event runs for years from the moment the database was made.
    now_ = server_.Db()
               .Query("SELECT MIN(ends_at) AS t FROM city_events")[0]["t"]
               .get<std::int64_t>() -
           30 * 86400;
  }
};

TEST_F(EventScriptsTest, TheSeededEventComesWithItsMissionsAndPageTemplate) {
  const std::string uid = NewDevice("device-A");
  for (const Fields& fields : {Fields{{"i", "1"}}, Fields{}}) {
    const Answer a = Call(EventScripts::kGetEventScript, uid, fields);
    ASSERT_TRUE(Success(a)) << a.body;
    const auto& data = a.json["data"];
    EXPECT_EQ(data["id"], 1);
    EXPECT_EQ(data["name"], "Roman Holiday");
    EXPECT_EQ(data["event_bundle"], "events/roman-holiday");
    EXPECT_EQ(data["event_bundle_object_name"], "RomanHolidayPage");
    EXPECT_EQ(data["calendar_event"], 0);
    EXPECT_EQ(data["seconds_left"], 30 * 86400);
    ASSERT_EQ(data["rewards"].size(), 2u);
    EXPECT_EQ(data["rewards"][0]["id"], 11);
    EXPECT_EQ(data["rewards"][0]["min_result"], 5);
    EXPECT_EQ(data["rewards"][0]["result"], 0);
    EXPECT_EQ(data["rewards"][1]["reward_type"], "TICKETS");
  }
}

TEST_F(EventScriptsTest, TheBestResultOfEachPlayerIsKept) {
  const std::string uid = NewDevice("device-A");
  const std::string other = NewDevice("device-B");
  for (const char* result : {"6", "3"}) {
    const Answer a = Call(EventScripts::kSaveRewardScript, uid, {{"i", "11"}, {"r", result}});
    ASSERT_TRUE(Success(a)) << a.body;
    EXPECT_EQ(a.json["data"]["result"], 6);
  }
  ASSERT_TRUE(Success(Call(EventScripts::kSaveRewardScript, other, {{"i", "11"}, {"r", "2"}})));
  EXPECT_EQ(
      Call(EventScripts::kGetEventScript, uid, {{"i", "1"}}).json["data"]["rewards"][0]["result"],
      6);
  EXPECT_EQ(
      Call(EventScripts::kGetEventScript, other, {{"i", "1"}}).json["data"]["rewards"][0]["result"],
      2);
}

TEST_F(EventScriptsTest, RefusalsStoreNothing) {
  const std::string uid = NewDevice("device-A");
  struct Case {
    const char* script;
    Fields fields;
    int code;
  };
  const Case cases[] = {
      {EventScripts::kGetEventScript, {{"i", "1"}}, AccountScripts::kCodeBadSession},
      {EventScripts::kSaveRewardScript, {{"i", "11"}, {"r", "1"}}, AccountScripts::kCodeBadSession},
      {EventScripts::kGetEventScript, {{"i", "one"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kGetEventScript, {{"i", "7"}}, EventScripts::kCodeNoEvent},
      {EventScripts::kSaveRewardScript, {{"i", "11"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "11"}, {"r", "-1"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript,
       {{"i", "11"}, {"r", "1000001"}},
       AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "11x"}, {"r", "1"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "99"}, {"r", "1"}}, EventScripts::kCodeNoMission},
  };
  for (const auto& c : cases) {
    const bool unknown = c.code == AccountScripts::kCodeBadSession;
    ExpectRefused(Call(c.script, unknown ? "987654" : uid, c.fields), c.code,
                  std::string(c.script) + " " + c.fields.front().second);
  }
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM user_event_rewards").empty());
}

TEST_F(EventScriptsTest, AnEndedEventIsNoLongerOfferedOrSaved) {
  const std::string uid = NewDevice("device-A");
  now_ += 30 * 86400;
  ExpectRefused(Call(EventScripts::kGetEventScript, uid, {{"i", "1"}}), EventScripts::kCodeNoEvent,
                "get");
  ExpectRefused(Call(EventScripts::kGetEventScript, uid), EventScripts::kCodeNoEvent,
                "get current");
  ExpectRefused(Call(EventScripts::kSaveRewardScript, uid, {{"i", "11"}, {"r", "6"}}),
                EventScripts::kCodeNoMission, "save");
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM user_event_rewards").empty());
}

}  // namespace
