// The city scripts as the game client calls them: signed form posts over
// real HTTP, the caller known by his session, his own city only.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/CityScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::CityScripts;
using backend::Fields;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;

// Runs the server on a clock that starts at kStart, so the times in replies can be compared
// exactly.
class CityScriptsTest : public raw_post::ScriptTest {
 protected:
  CityScriptsTest() : ScriptTest(kStart) {}

  // Ties a registered device's account to a network user. The name goes into first_name and comes
  // back as "name" in the friends' rows.
  void Link(const std::string& uid, const std::string& facebookId, const std::string& name) {
    server_.Db().Execute(
        "INSERT INTO social_links (network, external_id, account_id, first_name, linked_at) "
        "VALUES ('facebook', ?, ?, ?, 0)",
        {facebookId, AccountOf(uid), name});
  }
  // The table name is joined into the SQL because a name cannot be bound as a parameter, so pass
  // only literals. COUNT(*) gives one row even for an empty table, which keeps at(0) valid.
  std::int64_t Count(const char* table) {
    return server_.Db()
        .Query(std::string("SELECT COUNT(*) AS n FROM ") + table)
        .at(0)
        .at("n")
        .get<std::int64_t>();
  }
};

// Runs a table of refused calls and compares row counts around them. Malformed or missing fields
// give kCodeBadFields; a well-formed city that is not his gives kCodeNotAllowed.
TEST_F(CityScriptsTest, BadFieldsAndOtherCitiesAreRefusedAndChangeNothing) {
  const std::string uid = NewDevice("device-A");
  // He is linked because the friends script answers kCodeNotAllowed to an unlinked caller as well,
  // and the last case below could then pass without its city being checked.
  Link(uid, "fb-a", "Ana");
  struct Case {
    const char* script;
    Fields fields;
    int code;
  };
  // One byte past the limit, and otherwise made of a plain digit, so that only the length can be
  // the reason for the refusal.
  const std::string longId(CityScripts::kMaxFriendIdBytes + 1, '1');
  std::string manyIds;
  // The loop runs up to and including the limit, which makes one id too many: a limit of 3 would
  // give "1,2,3,4".
  for (std::size_t i = 0; i <= CityScripts::kMaxFriendIds; ++i)
    manyIds += (i ? "," : "") + std::to_string(i + 1);
  // The same count with a single id repeated. It is refused too, so the limit applies to the ids
  // as sent, before any doubles are dropped.
  std::string oneIdTooOften;
  for (std::size_t i = 0; i <= CityScripts::kMaxFriendIds; ++i)
    oneIdTooOften += std::string(i ? "," : "") + "fb-b";
  // Some cases look almost right: "06" is a number with a leading zero, "2024-02-30 10:00:00" has
  // the right shape but names no real day, and "fb-b,,fb-c" hides an empty id between two good
  // ones. Cities 1 and 999 are proper numbers, so they pass the field check and fail on being
  // another city.
  const Case cases[] = {
      {CityScripts::kCityDataScript, {{"tbe", "0"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityDataScript, {{"c", "6"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityDataScript, {{"c", "x"}, {"tbe", "0"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityDataScript, {{"c", "0"}, {"tbe", "0"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityDataScript, {{"c", "06"}, {"tbe", "0"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityDataScript,
       {{"c", "6"}, {"tbe", "0"}, {"utc", "abc"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kCityDataScript, {{"c", "6"}, {"tbe", "yes"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityDataScript, {{"c", "1"}, {"tbe", "0"}}, AccountScripts::kCodeNotAllowed},
      {CityScripts::kCityDataScript, {{"c", "999"}, {"tbe", "1"}}, AccountScripts::kCodeNotAllowed},
      {CityScripts::kLocationQuestionsScript, {{"i", "6"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kLocationQuestionsScript, {{"lt", "0"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kLocationQuestionsScript,
       {{"i", "6"}, {"lt", "yesterday"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kLocationQuestionsScript,
       {{"i", "6"}, {"lt", "2024-02-30 10:00:00"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kLocationQuestionsScript,
       {{"i", "1"}, {"lt", "0"}},
       AccountScripts::kCodeNotAllowed},
      {CityScripts::kCityFriendsScript, {{"i", "6"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript, {{"f", "fb-b"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript,
       {{"f", "fb-b,,fb-c"}, {"i", "6"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript,
       {{"f", "fb b"}, {"i", "6"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript,
       {{"f", "' OR 1=1 --"}, {"i", "6"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript,
       {{"f", longId}, {"i", "6"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript,
       {{"f", manyIds}, {"i", "6"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript,
       {{"f", oneIdTooOften}, {"i", "6"}},
       AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript, {{"f", ""}, {"i", "6"}}, AccountScripts::kCodeBadFields},
      {CityScripts::kCityFriendsScript,
       {{"f", "fb-b"}, {"i", "1"}},
       AccountScripts::kCodeNotAllowed},
  };
  // Counted after the Link above and before the first refused call, so that only the calls can
  // make a difference.
  const std::int64_t links = Count("social_links");
  const std::int64_t questions = Count("street_questions");
  for (const Case& c : cases) {
    std::string what = c.script;
    // The value is cut to 20 characters to keep the overlong id and the long lists from flooding a
    // failure message.
    for (const auto& [k, v] : c.fields) what += " " + k + "=" + v.substr(0, 20);
    ExpectRefused(Call(c.script, uid, c.fields), c.code, what);
  }
  // A device nobody knows, and one without its session, are refused too.
  for (const char* script : {CityScripts::kCityDataScript, CityScripts::kLocationQuestionsScript,
                             CityScripts::kCityFriendsScript}) {
    // One set of fields serves all three scripts. It has no f, yet the friends script answers
    // kCodeUnknownUser and not kCodeBadFields: the caller is checked before the fields.
    ExpectRefused(Call(script, Fields{{"c", "6"}, {"tbe", "0"}, {"i", "6"}, {"lt", "0"}}),
                  AccountScripts::kCodeUnknownUser, std::string(script) + " without uid");
    // The same order of checks: i and lt are missing for the questions script, but the wrong
    // session in st is what it reports.
    ExpectRefused(Call(script, uid, Fields{{"st", "00"}, {"c", "6"}, {"tbe", "0"}}),
                  AccountScripts::kCodeBadSession, std::string(script) + " with a wrong session");
  }
  EXPECT_EQ(Count("social_links"), links);
  EXPECT_EQ(Count("street_questions"), questions);
}

// Checks the names and order of the members first, then the types and a few seeded values, for
// both values of tbe.
TEST_F(CityScriptsTest, TheCityDataHasEveryMemberInItsOrder) {
  const std::string uid = NewDevice("device-B");
  for (const char* tbe : {"0", "1"}) {
    SCOPED_TRACE(tbe);
    const Answer a = Call(CityScripts::kCityDataScript, uid, Fields{{"c", "6"}, {"tbe", tbe}});
    ASSERT_TRUE(Success(a)) << a.body;
    // The body is parsed again as ordered_json because plain nlohmann::json keeps object keys
    // sorted, which would lose the order the server wrote.
    const auto data = nlohmann::ordered_json::parse(a.body)["data"];
    std::vector<std::string> members;
    for (const auto& [key, value] : data.items()) members.push_back(key);
    // The whole list is compared, so a member that is added, dropped or moved in the reply has to
    // be changed here as well.
    const std::vector<std::string> order = {"user_id",      "stars",
                                            "currency",     "weather",
                                            "weather_item", "weather_energy_factor",
                                            "quest",        "sights",
                                            "tickets",      "jobs",
                                            "location",     "app_versions",
                                            "segments",     "events",
                                            "app_settings", "month_rewards_avaliable",
                                            "chest"};
    EXPECT_EQ(members, order);
    EXPECT_EQ(data["user_id"], AccountOf(uid));
    EXPECT_TRUE(data["currency"].is_object());
    EXPECT_TRUE(data["jobs"].is_array());
    EXPECT_TRUE(data["weather"].is_string());
    EXPECT_TRUE(data["weather_energy_factor"].is_number());
    // City 6 is Rome in the seed; country_name holds the two-letter code, not a written-out name.
    EXPECT_EQ(data["location"]["location_name"], "Rome");
    EXPECT_EQ(data["location"]["country_name"], "IT");
    // The seeded event runs; nothing of it waits to be claimed.
    ASSERT_TRUE(data["events"].is_object());
    EXPECT_EQ(data["events"]["unclaimed"], 0);
    // Above 0 only while the event runs at the test's clock, so the seed's event has to cover
    // kStart.
    EXPECT_GT(data["events"]["seconds_left"].get<std::int64_t>(), 0);
    EXPECT_EQ(data["events"]["icon_image_url"], server_.BaseUrl() + "images/red.png")
        << "the icon is a whole address the client can load";
  }
}

// Fetches everything, then asks again with a later time and gets only the new server time.
TEST_F(CityScriptsTest, StreetQuestionsComeWithWeightsAndOnlyWhenChangedSince) {
  const std::string uid = NewDevice("device-C");
  // lt is the time of the client's last fetch; "0" stands for no fetch yet and brings the full
  // set.
  const Answer all =
      Call(CityScripts::kLocationQuestionsScript, uid, Fields{{"i", "6"}, {"lt", "0"}});
  ASSERT_TRUE(Success(all)) << all.body;
  ASSERT_TRUE(all.json["data"].is_object());
  EXPECT_EQ(all.json["data"].size(), 5u) << all.body;
  // The data is an object from question id to weight, and both limits of the weight are allowed
  // values.
  for (const auto& [id, weight] : all.json["data"].items()) {
    EXPECT_GE(weight.get<int>(), CityScripts::kMinWeight) << id;
    EXPECT_LE(weight.get<int>(), CityScripts::kMaxWeight) << id;
  }
  const std::string now = all.json["sql_now"];
  // sql_now follows the server's clock, here still at kStart, and ParseSqlTime below must turn the
  // text back into the same second.
  EXPECT_EQ(now, CityScripts::SqlTime(kStart));
  EXPECT_EQ(CityScripts::ParseSqlTime(now), kStart);

  // Nothing has changed since: an empty set, and the new time.
  now_ += 60;
  // lt is 10:00:01, one second after the first reply's time, while the clock stands at 10:01:00.
  const Answer since = Call(CityScripts::kLocationQuestionsScript, uid,
                            Fields{{"i", "6"}, {"lt", CityScripts::SqlTime(kStart + 1)}});
  ASSERT_TRUE(Success(since)) << since.body;
  EXPECT_TRUE(since.json["data"].empty()) << since.body;
  // The time moves on even when nothing is returned, so the client has a fresh lt for its next
  // call.
  EXPECT_EQ(since.json["sql_now"], CityScripts::SqlTime(kStart + 60));
}

// Rows only for the ids he sent that his network lists as his friends and
// that belong to players linked to it, never himself, and only when he is
// linked himself.
TEST_F(CityScriptsTest, FriendsAreOnlyLinkedPlayersAmongTheIdsSent) {
  // Four players with accounts; none is linked to the network yet, which the first call below
  // relies on.
  const std::string me = NewDevice("device-me");
  const std::string ana = NewDevice("device-ana");
  const std::string bo = NewDevice("device-bo");
  const std::string cy = NewDevice("device-cy");
  // Besides two later friends the list holds his own id and one that no player has.
  Fields ask{{"f", "fb-me,fb-ana,fb-nobody,fb-bo"}, {"i", "6"}};
  ExpectRefused(Call(CityScripts::kCityFriendsScript, me, ask), AccountScripts::kCodeNotAllowed,
                "not linked himself");
  Link(me, "fb-me", "Me");
  Link(ana, "fb-ana", "Ana");
  Link(bo, "fb-bo", "Bo");
  Link(cy, "fb-cy", "Cy");
  // Now he is linked, and the same call succeeds. Without a friend source the answer is an empty
  // list, not a refusal and not all linked players.
  const Answer none = Call(CityScripts::kCityFriendsScript, me, ask);
  ASSERT_TRUE(Success(none)) << none.body;
  EXPECT_TRUE(none.json["data"].empty()) << "no friend source, no friends: " << none.body;
  // His network knows Ana, Bo and Cy; Cy he did not send, Dee does not play.
  server_.accounts().SetFriendSource([](const std::string&, const std::string& user) {
    // Answers by network user id: only fb-me has friends, and a lookup with another id would find
    // none and fail the test.
    return user == "fb-me" ? std::vector<std::string>{"fb-ana", "fb-bo", "fb-cy", "fb-dee"}
                           : std::vector<std::string>{};
  });
  // Each id left out fails for its own reason: fb-dee is a friend but has no account, fb-stranger
  // plays but is no friend, fb-nobody is neither, and fb-cy is a playing friend who was not sent.
  ask = Fields{{"f", "fb-me,fb-ana,fb-nobody,fb-bo,fb-dee,fb-stranger"}, {"i", "6"}};
  Link(NewDevice("device-stranger"), "fb-stranger", "Stranger");
  const Answer a = Call(CityScripts::kCityFriendsScript, me, ask);
  ASSERT_TRUE(Success(a)) << a.body;
  // Rows are compared whole, so one with a further member, such as an account id, would fail.
  const Json expected = Json::array(
      {{{"facebook_id", "fb-ana"}, {"name", "Ana"}}, {{"facebook_id", "fb-bo"}, {"name", "Bo"}}});
  EXPECT_EQ(a.json["data"], expected) << a.body;
}

}  // namespace
