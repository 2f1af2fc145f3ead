// The city-event scripts as the game client calls them: signed form posts
// over real HTTP from a bare libcurl client.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "RawPost.h"
#include "backend/EventScripts.h"
#include "backend/Server.h"
#include "backend/Signature.h"

namespace {

using backend::AccountScripts;
using backend::EventScripts;
using backend::Fields;
using raw_post::Answer;
using raw_post::FormBody;
using raw_post::Post;

bool Success(const Answer& a) { return a.json.is_object() && a.json.value("success", false); }
int Code(const Answer& a) { return a.json.is_object() ? a.json.value("code", -1) : -1; }

class EventScriptsTest : public testing::Test {
 protected:
  EventScriptsTest() {
    // The seed's event runs for years from the moment the database was made.
    now_ = server_.Db().Query("SELECT MIN(ends_at) AS t FROM city_events")[0]["t"].get<std::int64_t>() -
           30 * 86400;
    server_.accounts().SetClock([this] { return now_.load(); });
    server_.Start();
  }

  Answer Call(const std::string& script, const std::string& uid, Fields fields = {}) {
    fields.emplace_back("uid", uid);
    return Post(server_.ApiUrl() + script + "?auth=" + backend::Sign(fields, backend::kDefaultSigningKey),
                FormBody(fields));
  }

  std::string NewDevice(const std::string& key) {
    const Answer a = Call("get_unique_identifier.php", key);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() && a.json["data"].is_string() ? a.json["data"].get<std::string>() : "";
  }

  static void ExpectRefused(const Answer& a, int code, const std::string& what) {
    EXPECT_EQ(a.status, 200) << what;
    EXPECT_FALSE(Success(a)) << what << ": " << a.body;
    EXPECT_EQ(Code(a), code) << what << ": " << a.body;
    EXPECT_FALSE(a.json.is_object() && a.json.contains("error")) << what;
  }

  std::atomic<std::int64_t> now_{0};
  backend::Server server_;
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
  EXPECT_EQ(Call(EventScripts::kGetEventScript, uid, {{"i", "1"}}).json["data"]["rewards"][0]["result"], 6);
  EXPECT_EQ(Call(EventScripts::kGetEventScript, other, {{"i", "1"}}).json["data"]["rewards"][0]["result"], 2);
}

TEST_F(EventScriptsTest, RefusalsStoreNothing) {
  const std::string uid = NewDevice("device-A");
  struct Case {
    const char* script;
    Fields fields;
    int code;
  };
  const Case cases[] = {
      {EventScripts::kGetEventScript, {{"i", "1"}}, AccountScripts::kCodeUnknownUser},
      {EventScripts::kSaveRewardScript, {{"i", "11"}, {"r", "1"}}, AccountScripts::kCodeUnknownUser},
      {EventScripts::kGetEventScript, {{"i", "one"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kGetEventScript, {{"i", "7"}}, EventScripts::kCodeNoEvent},
      {EventScripts::kSaveRewardScript, {{"i", "11"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "11"}, {"r", "-1"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "11"}, {"r", "1000001"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "11x"}, {"r", "1"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "99"}, {"r", "1"}}, EventScripts::kCodeNoMission},
  };
  for (const auto& c : cases) {
    const bool unknown = c.code == AccountScripts::kCodeUnknownUser;
    ExpectRefused(Call(c.script, unknown ? "987654" : uid, c.fields), c.code,
                  std::string(c.script) + " " + c.fields.front().second);
  }
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM user_event_rewards").empty());
}

TEST_F(EventScriptsTest, AnEndedEventIsNoLongerOfferedOrSaved) {
  const std::string uid = NewDevice("device-A");
  now_ += 30 * 86400;
  ExpectRefused(Call(EventScripts::kGetEventScript, uid, {{"i", "1"}}), EventScripts::kCodeNoEvent, "get");
  ExpectRefused(Call(EventScripts::kGetEventScript, uid), EventScripts::kCodeNoEvent, "get current");
  ExpectRefused(Call(EventScripts::kSaveRewardScript, uid, {{"i", "11"}, {"r", "6"}}),
                EventScripts::kCodeNoMission, "save");
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM user_event_rewards").empty());
}

}  // namespace
