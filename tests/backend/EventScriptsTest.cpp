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

// Runs the life of an event mission: start, save of a result, claim of the reward, and for the
// calendar event the packages that open after enough claimed days. Each step depends on the one
// before, so a save needs an open start and a claim needs a saved result that is high enough. The
// constructor pins the clock and the event's end to the seeded calendar, and tests then move now_
// to pass replay waits, days or the end. Payments are read from the wallet tables as differences.
constexpr std::int64_t kDay = 86400;

class EventScriptsTest : public raw_post::ScriptTest {
 protected:
  EventScriptsTest() {
    // Noon of the calendar event's first day, 30 days before the long
    // event ends.
    firstDay_ = Scalar("SELECT day AS n FROM city_event_rewards WHERE id = 21");
    // The day column counts whole days since the epoch, so multiplying by kDay gives that day's
    // midnight, and half a day more gives noon. Adding kDay later lands on noon of the next day,
    // well away from either midnight.
    now_ = firstDay_ * kDay + kDay / 2;
    // The end is set relative to the test's clock, so the time left is known exactly and does not
    // depend on the seeded date.
    server_.Db().Execute("UPDATE city_events SET ends_at = ? WHERE id = 1",
                         {now_.load() + 30 * kDay});
    uid_ = NewDevice("device-A");
  }

  // The query must name its column n and return at least one row, since the first row is read
  // unchecked.
  std::int64_t Scalar(const std::string& sql) {
    return server_.Db().Query(sql)[0]["n"].get<std::int64_t>();
  }
  // Adds up all wallets, not just this player's, so a payment to the wrong account would count
  // too. SUM over an empty table is NULL, which COALESCE turns into 0.
  std::int64_t Coins() {
    const auto rows = server_.Db().Query("SELECT COALESCE(SUM(coins), 0) AS n FROM wallets");
    return rows[0]["n"].get<std::int64_t>();
  }
  std::int64_t Tickets() {
    const auto rows =
        server_.Db().Query("SELECT COALESCE(SUM(tickets), 0) AS n FROM ticket_wallets");
    return rows[0]["n"].get<std::int64_t>();
  }
  // Puts the mission id in front of any further fields; the list is taken by value, so the
  // caller's is left alone.
  Answer Mission(const char* script, const std::string& id, Fields more = {}) {
    more.insert(more.begin(), {"i", id});
    return Call(script, uid_, more);
  }
  // One played game: a start and the save of its result.
  Answer Play(const std::string& id, const std::string& result) {
    // A failed start is reported here, but the save is still sent, so the caller also sees what it
    // answered.
    const Answer start = Mission(EventScripts::kStartRewardScript, id);
    EXPECT_TRUE(Success(start)) << start.body;
    return Mission(EventScripts::kSaveRewardScript, id, {{"r", result}});
  }
  // Asks the server again on each call and picks the mission by its position in the event, not by
  // its id: position 0 of event 1 is mission 11.
  nlohmann::json Reward(std::size_t at, const char* event = "1") {
    return Call(EventScripts::kGetEventScript, uid_, {{"i", event}}).json["data"]["rewards"][at];
  }

  std::int64_t firstDay_ = 0;
  std::string uid_;
};

TEST_F(EventScriptsTest, TheSeededEventsComeWithTheirMissionsAndPageTemplates) {
  // Asked by id and then without one; both requests must give event 1.
  for (const Fields& fields : {Fields{{"i", "1"}}, Fields{}}) {
    const Answer a = Call(EventScripts::kGetEventScript, uid_, fields);
    ASSERT_TRUE(Success(a)) << a.body;
    const auto& data = a.json["data"];
    EXPECT_EQ(data["id"], 1);
    EXPECT_EQ(data["event_bundle"], "events/roman-holiday");
    EXPECT_EQ(data["event_bundle_object_name"], "RomanHolidayPage");
    EXPECT_EQ(data["calendar_event"], 0);
    // Exactly 30 days: the answer is worked out from now_, which stands still until a test moves
    // it.
    EXPECT_EQ(data["seconds_left"], 30 * kDay);
    // An event without packages leaves the key out altogether, and a mission outside a calendar
    // has no date key either.
    EXPECT_FALSE(data.contains("special_rewards"));
    ASSERT_EQ(data["rewards"].size(), 3u);
    const auto& first = data["rewards"][0];
    EXPECT_EQ(first["id"], 11);
    EXPECT_EQ(first["result_scene"], "Question");
    EXPECT_EQ(first["result"], 0);
    EXPECT_EQ(first["started"], 0);
    EXPECT_EQ(first["seconds_left_until_play"], 0);
    EXPECT_FALSE(first.contains("avaliable_date"));
    EXPECT_EQ(data["rewards"][2]["reward_type"], "ITEM");
    // The client gets a full address with a scheme, not a bare path.
    EXPECT_NE(data["rewards"][2]["image_url"].get<std::string>().find("://"), std::string::npos);
  }
  const Answer calendar = Call(EventScripts::kGetEventScript, uid_, {{"i", "2"}});
  ASSERT_TRUE(Success(calendar)) << calendar.body;
  const auto& data = calendar.json["data"];
  EXPECT_EQ(data["calendar_event"], 1);
  EXPECT_EQ(data["name2"], "One quiz a day");
  ASSERT_EQ(data["rewards"].size(), 7u);
  // Each mission opens at midnight of its own day, one day after the mission before it.
  for (int day = 0; day < 7; ++day)
    EXPECT_EQ(data["rewards"][day]["avaliable_date"], (firstDay_ + day) * kDay) << day;
  ASSERT_EQ(data["special_rewards"].size(), 2u);
  EXPECT_EQ(data["special_rewards"][0]["required_rewards"], 3);
  EXPECT_EQ(data["special_rewards"][1]["reward"][0]["item_type"], "ITEM");
}

TEST_F(EventScriptsTest, OnlyAStartedGameIsSavedOnceAndBoundedByItsJob) {
  ExpectRefused(Mission(EventScripts::kSaveRewardScript, "11", {{"r", "150"}}),
                EventScripts::kCodeNotStarted, "a save without a start");
  ASSERT_TRUE(Success(Mission(EventScripts::kStartRewardScript, "11")));
  // The page's start and Play's start are one open start.
  ASSERT_TRUE(Success(Mission(EventScripts::kStartRewardScript, "11")));
  EXPECT_EQ(Reward(0)["started"], 1);
  // A quiz pays at most its full pay, whatever the client says.
  const Answer saved = Mission(EventScripts::kSaveRewardScript, "11", {{"r", "1000000"}});
  ASSERT_TRUE(Success(saved)) << saved.body;
  EXPECT_EQ(saved.json["data"]["result"], 200);
  // The save used up the start. Although two starts were sent, they had counted as one, so none is
  // left.
  ExpectRefused(Mission(EventScripts::kSaveRewardScript, "11", {{"r", "150"}}),
                EventScripts::kCodeNotStarted, "a second save of one start");
  // A worse game later keeps the best; another player's game is his own.
  now_ += 600;
  // The answer gives the best result, 200, not the 40 just played. The clock had to move 600
  // seconds first, or the start inside Play would be refused.
  EXPECT_EQ(Play("11", "40").json["data"]["result"], 200);
  const std::string other = NewDevice("device-B");
  ASSERT_TRUE(Success(Call(EventScripts::kStartRewardScript, other, {{"i", "11"}})));
  ASSERT_TRUE(Success(Call(EventScripts::kSaveRewardScript, other, {{"i", "11"}, {"r", "30"}})));
  EXPECT_EQ(Reward(0)["result"], 200);
  EXPECT_EQ(
      Call(EventScripts::kGetEventScript, other, {{"i", "1"}}).json["data"]["rewards"][0]["result"],
      30);
}

TEST_F(EventScriptsTest, AStartWaitsForTheMissionsReplayTime) {
  ASSERT_TRUE(Success(Play("11", "50")));
  EXPECT_EQ(Reward(0)["seconds_left_until_play"], 600);
  // One second short of the 600. The refused start must tell the time left and must not open a
  // game, which the save below confirms.
  now_ += 599;
  const Answer early = Mission(EventScripts::kStartRewardScript, "11");
  ExpectRefused(early, EventScripts::kCodeWait, "a start one second early");
  EXPECT_EQ(early.json["data"]["seconds_left"], 1);
  ExpectRefused(Mission(EventScripts::kSaveRewardScript, "11", {{"r", "150"}}),
                EventScripts::kCodeNotStarted, "a save after the refused start");
  // Now exactly 600 seconds have passed, and that is already enough.
  now_ += 1;
  EXPECT_EQ(Reward(0)["seconds_left_until_play"], 0);
  EXPECT_TRUE(Success(Mission(EventScripts::kStartRewardScript, "11")));
}

TEST_F(EventScriptsTest, AReachedMissionPaysItsOwnRewardOnce) {
  // What one mission should pay: the result that reaches it, the coins and tickets added, and
  // whether the item is granted.
  struct Case {
    const char* mission;
    const char* result;
    std::int64_t coins;
    std::int64_t tickets;
    bool item;
  };
  // Mission 13 has to stay last. The item check looks at the whole table of grants, so once 13 has
  // paid, a mission after it would find the item there.
  const Case cases[] = {
      {"11", "100", 150, 0, false}, {"12", "160", 0, 2, false}, {"13", "200", 0, 0, true}};
  for (const Case& c : cases) {
    ExpectRefused(Mission(EventScripts::kClaimRewardScript, c.mission),
                  EventScripts::kCodeNotReached, std::string("unplayed ") + c.mission);
    // Mission 11 needs 100: 99 is refused as one short, and the second game with exactly 100 pays.
    ASSERT_TRUE(Success(Play(c.mission, "99"))) << c.mission;
    if (std::string(c.mission) == "11")
      ExpectRefused(Mission(EventScripts::kClaimRewardScript, c.mission),
                    EventScripts::kCodeNotReached, "one short");
    // Moves past the replay wait, so that the second game can start.
    now_ += 600;
    ASSERT_TRUE(Success(Play(c.mission, c.result))) << c.mission;
    // Read just before the claim, so what earlier missions paid is not counted.
    const std::int64_t coins = Coins();
    const std::int64_t tickets = Tickets();
    const Answer claim = Mission(EventScripts::kClaimRewardScript, c.mission);
    ASSERT_TRUE(Success(claim)) << claim.body;
    EXPECT_EQ(Coins() - coins, c.coins) << c.mission;
    EXPECT_EQ(Tickets() - tickets, c.tickets) << c.mission;
    EXPECT_EQ(server_.Db().Query("SELECT 1 FROM granted_items WHERE item_id = 72").empty(), !c.item)
        << c.mission;
    // After the claim the mission is closed both ways: it can neither be claimed again nor
    // started. The balances are checked once more to show that neither refusal paid.
    ExpectRefused(Mission(EventScripts::kClaimRewardScript, c.mission), EventScripts::kCodeClaimed,
                  std::string("second claim of ") + c.mission);
    ExpectRefused(Mission(EventScripts::kStartRewardScript, c.mission), EventScripts::kCodeClaimed,
                  std::string("start of claimed ") + c.mission);
    EXPECT_EQ(Coins() - coins, c.coins) << c.mission;
    EXPECT_EQ(Tickets() - tickets, c.tickets) << c.mission;
  }
}

TEST_F(EventScriptsTest, CalendarDaysStartOnTheirDayAndPackagesOpenOnce) {
  // The clock stands on the day of mission 21, and mission 23 belongs to the day two later.
  ExpectRefused(Mission(EventScripts::kStartRewardScript, "23"), EventScripts::kCodeNotToday,
                "two days ahead");
  const std::int64_t coins = Coins();
  const std::int64_t tickets = Tickets();
  // Three days claimed open the first package once.
  for (const char* day : {"21", "22", "23"}) {
    ASSERT_TRUE(Success(Play(day, "100"))) << day;
    const Answer claim = Mission(EventScripts::kClaimRewardScript, day);
    ASSERT_TRUE(Success(claim)) << claim.body;
    // The packages key appears only in the answer to the claim that opens one, here the third.
    EXPECT_EQ(claim.json["data"].contains("packages"), std::string(day) == "23") << claim.body;
    now_ += kDay;
  }
  // The claimed days give 50 + 50 coins and 1 ticket; the package adds 100 coins and 2 tickets.
  EXPECT_EQ(Coins() - coins, 50 + 50 + 100);
  EXPECT_EQ(Tickets() - tickets, 1 + 2);
  // Midnight at the start of the seventh day. Mission 24 belonged to the fourth, and a missed day
  // cannot be started later.
  now_ = (firstDay_ + 6) * kDay;
  ExpectRefused(Mission(EventScripts::kStartRewardScript, "24"), EventScripts::kCodeNotToday,
                "three days late");
}

TEST_F(EventScriptsTest, TheSeventhDayOpensTheLastPackageWithItsItems) {
  const std::int64_t coins = Coins();
  const std::int64_t tickets = Tickets();
  for (const char* day : {"21", "22", "23", "24", "25", "26", "27"}) {
    ASSERT_TRUE(Success(Play(day, "100"))) << day;
    const Answer claim = Mission(EventScripts::kClaimRewardScript, day);
    ASSERT_TRUE(Success(claim)) << claim.body;
    // Day 23 opens package 201 and day 27 package 202. On the other days the expected value is
    // JSON null, which is also what value() returns below when the key is absent.
    const nlohmann::json opened = std::string(day) == "23"   ? nlohmann::json::array({201})
                                  : std::string(day) == "27" ? nlohmann::json::array({202})
                                                             : nlohmann::json();
    EXPECT_EQ(claim.json["data"].value("packages", nlohmann::json()), opened) << claim.body;
    now_ += kDay;
  }
  // The days (50 x 4 + 100), the package at 3 (100) and the one at 7 (300).
  EXPECT_EQ(Coins() - coins, 300 + 100 + 300);
  // The days give 2 tickets and the package at 3 gives 2 more; the one at 7 adds none.
  EXPECT_EQ(Tickets() - tickets, 2 + 2);
  EXPECT_EQ(Scalar("SELECT COUNT(*) AS n FROM granted_items WHERE item_id = 72"), 1);
}

TEST_F(EventScriptsTest, RefusalsStoreNothing) {
  struct Case {
    const char* script;
    Fields fields;
    int code;
  };
  // Results are accepted from 0 to 1000000, so -1 and 1000001 lie just outside. The ids cover
  // text, trailing letters, an empty value and numbers that match no event or mission.
  const Case cases[] = {
      {EventScripts::kGetEventScript, {{"i", "1"}}, AccountScripts::kCodeBadSession},
      {EventScripts::kSaveRewardScript, {{"i", "11"}, {"r", "1"}}, AccountScripts::kCodeBadSession},
      {EventScripts::kStartRewardScript, {{"i", "11"}}, AccountScripts::kCodeBadSession},
      {EventScripts::kClaimRewardScript, {{"i", "11"}}, AccountScripts::kCodeBadSession},
      {EventScripts::kGetEventScript, {{"i", "one"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kGetEventScript, {{"i", "7"}}, EventScripts::kCodeNoEvent},
      {EventScripts::kSaveRewardScript, {{"i", "11"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "11"}, {"r", "-1"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript,
       {{"i", "11"}, {"r", "1000001"}},
       AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "11x"}, {"r", "1"}}, AccountScripts::kCodeBadFields},
      {EventScripts::kSaveRewardScript, {{"i", "99"}, {"r", "1"}}, EventScripts::kCodeNoMission},
      {EventScripts::kStartRewardScript, {{"i", "99"}}, EventScripts::kCodeNoMission},
      {EventScripts::kStartRewardScript, {{"i", ""}}, AccountScripts::kCodeBadFields},
      {EventScripts::kClaimRewardScript, {{"i", "99"}}, EventScripts::kCodeNoMission},
      {EventScripts::kClaimRewardScript, {{"i", "11"}}, EventScripts::kCodeNotReached},
  };
  for (const auto& c : cases) {
    // The expected code picks the caller: a bad session is provoked with a uid that no device was
    // given, and the other cases use the real player.
    const bool unknown = c.code == AccountScripts::kCodeBadSession;
    // The label reads the first field's value, so each case needs at least one field.
    ExpectRefused(Call(c.script, unknown ? "987654" : uid_, c.fields), c.code,
                  std::string(c.script) + " " + c.fields.front().second);
  }
  // Even the well-formed claim of an unplayed mission must not leave a progress row.
  EXPECT_TRUE(server_.Db().Query("SELECT * FROM user_event_rewards").empty());
}

TEST_F(EventScriptsTest, AnEndedEventIsNoLongerOfferedStartedSavedOrClaimed) {
  // Prepares both sides before the end: mission 11 is reached and could be claimed, and 12 has an
  // open start that could be saved. The refusals below therefore come from the event being over.
  ASSERT_TRUE(Success(Play("11", "150")));
  ASSERT_TRUE(Success(Mission(EventScripts::kStartRewardScript, "12")));
  // Lands exactly on ends_at, so the end itself already counts as over.
  now_ += 30 * kDay;
  ExpectRefused(Call(EventScripts::kGetEventScript, uid_, {{"i", "1"}}), EventScripts::kCodeNoEvent,
                "get");
  // The event script answers kCodeNoEvent, while the mission scripts treat a mission of an ended
  // event like an unknown one.
  ExpectRefused(Mission(EventScripts::kSaveRewardScript, "12", {{"r", "6"}}),
                EventScripts::kCodeNoMission, "save");
  ExpectRefused(Mission(EventScripts::kStartRewardScript, "13"), EventScripts::kCodeNoMission,
                "start");
  ExpectRefused(Mission(EventScripts::kClaimRewardScript, "11"), EventScripts::kCodeNoMission,
                "claim");
}

}  // namespace
