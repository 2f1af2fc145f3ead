// The encounter scripts against the seeded encounter: one a day period,
// whose answers draw only on the credits its serving recorded (the most
// one path pays of coins and of tickets, the item it offers), and whose
// success is taken once for the one served.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "backend/AccountScripts.h"
#include "backend/EncounterScripts.h"
#include "backend/RewardScripts.h"

namespace {

using backend::EncounterScripts;
using backend::Fields;
using backend::RewardScripts;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Follows a player from being served an encounter, through taking its rewards, to reporting its
// success. The serving call writes the credits; the coin, ticket and item calls belong to
// RewardScripts and can only draw on them, so Encounters must come before any reward. Time is
// moved through now_, which is how a test reaches the next period. The last test checks the period
// arithmetic alone, without a server.
constexpr const char* kRome = "6";
constexpr std::int64_t kDay = 86400;
// The seeded encounter: coins 40 and the compass (item 72) down one path,
// 2 tickets down the other.
constexpr const char* kSeeded = "1";

class EncounterScriptsTest : public job_player::JobPlayerTest {
 protected:
  // The seeded encounter waits in Lisbon; here it is met in every city.
  EncounterScriptsTest() { server_.Db().Execute("UPDATE encounters SET city_id = 0"); }
  // The utc field is the player's offset from UTC in hours; it decides which period the call falls
  // in.
  Answer Encounters(const std::string& uid, const char* utc = "0") {
    return Call(EncounterScripts::kEncountersScript, uid, Fields{{"c", kRome}, {"utc", utc}});
  }
  // This helper and the next two send the amount or item the client claims, with no mention of an
  // encounter. The server has to match the claim with what it recorded.
  Answer Coins(const std::string& uid, std::int64_t c) {
    return Call(RewardScripts::kAddCoinsScript, uid, Fields{{"c", std::to_string(c)}});
  }
  Answer Tickets(const std::string& uid, std::int64_t t) {
    return Call(RewardScripts::kAddTicketsScript, uid, Fields{{"t", std::to_string(t)}});
  }
  Answer Item(const std::string& uid, std::int64_t i) {
    return Call(RewardScripts::kGrantItemScript, uid, Fields{{"i", std::to_string(i)}});
  }
  // Takes the id as text so that a test can also send one that is not a number.
  Answer Succeeded(const std::string& uid, const char* id) {
    return Call(EncounterScripts::kSuccessScript, uid, Fields{{"i", id}, {"c", kRome}});
  }
};

TEST_F(EncounterScriptsTest, ServesTheSeededEncounterAsTheClientReadsIt) {
  const std::string uid = Registered("walker", kRome);
  const Answer a = Encounters(uid);
  ASSERT_TRUE(Success(a)) << a.body;
  // Checked beside Success because a successful answer may also carry kCodeNoEncounter, with
  // nothing to read in its data.
  ASSERT_EQ(Code(a), 0);
  const auto& data = a.json["data"];
  EXPECT_EQ(data["id"], kSeeded);
  ASSERT_EQ(data["conversations"].size(), 2u);
  EXPECT_EQ(data["conversations"][0]["end"], "0");
  EXPECT_EQ(data["conversations"][0]["conversation"].size(), 2u);
  ASSERT_EQ(data["answers"].size(), 4u);
  // The first answer ties the two conversations together: it belongs to the first and leads to the
  // second.
  EXPECT_EQ(data["answers"][0]["encounter_conversation_id"], data["conversations"][0]["id"]);
  EXPECT_EQ(data["answers"][0]["next_encounter_conversation_id"], data["conversations"][1]["id"]);
}

TEST_F(EncounterScriptsTest, AnswersDrawOnlyWhatTheServedEncounterCredited) {
  const std::string uid = Registered("walker", kRome);
  ASSERT_TRUE(Success(Encounters(uid)));
  // A second call of the period serves the same encounter and credits
  // nothing more.
  ASSERT_TRUE(Success(Encounters(uid)));
  // Had the repeated call credited again, 80 coins would be waiting and 41 would pass. The refusal
  // also leaves the credit whole, as the next line takes all 40.
  ExpectRefused(Coins(uid, 41), RewardScripts::kCodeNoCredit, "more than its best path");
  EXPECT_TRUE(Success(Coins(uid, 40)));
  ExpectRefused(Coins(uid, 40), RewardScripts::kCodeNoCredit, "the coins again");
  EXPECT_TRUE(Success(Tickets(uid, 2)));
  ExpectRefused(Tickets(uid, 2), RewardScripts::kCodeNoCredit, "the tickets again");
  EXPECT_TRUE(Success(Item(uid, 72)));
  // An item already granted has its own code; one that was never credited gives kCodeNoCredit like
  // the amounts.
  ExpectRefused(Item(uid, 72), RewardScripts::kCodeAlreadyGiven, "the item again");
  ExpectRefused(Item(uid, 90), RewardScripts::kCodeNoCredit, "an item no answer offers");
}

TEST_F(EncounterScriptsTest, TheSuccessIsTakenOnceForTheOneServed) {
  const std::string uid = Registered("walker", kRome);
  const std::string other = Registered("stranger", kRome);
  // The id is a real encounter, so the refusal rests on its not having been served to this player.
  ExpectRefused(Succeeded(uid, kSeeded), backend::AccountScripts::kCodeNotAllowed,
                "nothing served yet");
  ASSERT_TRUE(Success(Encounters(uid)));
  ExpectRefused(Succeeded(uid, "2"), backend::AccountScripts::kCodeNotAllowed, "another one");
  ExpectRefused(Succeeded(other, kSeeded), backend::AccountScripts::kCodeNotAllowed,
                "someone else's");
  EXPECT_TRUE(Success(Succeeded(uid, kSeeded)));
  ExpectRefused(Succeeded(uid, kSeeded), backend::AccountScripts::kCodeNotAllowed, "twice");
  // Having finished this period's encounter is no error: the call succeeds and the code says there
  // is none.
  const Answer done = Encounters(uid);
  EXPECT_TRUE(Success(done));
  EXPECT_EQ(Code(done), EncounterScripts::kCodeNoEncounter) << "none more this period";
}

TEST_F(EncounterScriptsTest, ANewPeriodServesAgainAndDropsWhatTheLastOneLeft) {
  const std::string uid = Registered("walker", kRome);
  ASSERT_TRUE(Success(Encounters(uid)));
  EXPECT_TRUE(Success(Coins(uid, 40)));
  // The first day's tickets are left untaken on purpose. If they carried over, 4 would be waiting
  // and the second call for 2 would pass; with a fresh credit of 2 it is refused.
  now_ += kDay;
  ASSERT_EQ(Code(Encounters(uid)), 0);
  EXPECT_TRUE(Success(Tickets(uid, 2)));
  ExpectRefused(Tickets(uid, 2), RewardScripts::kCodeNoCredit, "yesterday's tickets are gone");
  EXPECT_TRUE(Success(Coins(uid, 40)));
  const auto rows = server_.Db().Query(
      "SELECT COUNT(*) AS n FROM user_encounters WHERE account_id = ?", {AccountOf(uid)});
  // One row for each period served, although neither encounter was reported as a success.
  EXPECT_EQ(rows[0]["n"], 2);
}

TEST_F(EncounterScriptsTest, AnEncounterOfAnotherCityIsNotServed) {
  // Overrides the city 0 set by the constructor, which let the encounter be met everywhere. The
  // player calls from city 6, so city 1 does not match.
  server_.Db().Execute("UPDATE encounters SET city_id = 1");
  const std::string uid = Registered("walker", kRome);
  const Answer a = Encounters(uid);
  EXPECT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Code(a), EncounterScripts::kCodeNoEncounter);
  ExpectRefused(Coins(uid, 40), RewardScripts::kCodeNoCredit, "nothing credited");
}

TEST_F(EncounterScriptsTest, BadFieldsAreRefused) {
  const std::string uid = Registered("walker", kRome);
  ExpectRefused(Encounters(uid, "99"), backend::AccountScripts::kCodeBadFields, "no such clock");
  ExpectRefused(Succeeded(uid, "x"), backend::AccountScripts::kCodeBadFields, "no id");
  // Has a device and a uid but never registered, which is refused with a code of its own.
  const std::string unregistered = NewDevice("newcomer");
  ExpectRefused(Encounters(unregistered), backend::AccountScripts::kCodeNotRegistered,
                "not registered");
}

TEST(EncounterDayPeriod, APeriodBeginsAtSixOnThePlayersClock) {
  constexpr std::int64_t kMidnight = 1709510400;  // 2024-03-04 00:00 UTC
  // A period is numbered by whole days since the epoch: 1709510400 / 86400 = 19786 exactly. At
  // 05:59:59 UTC the expected number is therefore still 19785.
  constexpr std::int64_t kToday = kMidnight / kDay;
  struct Case {
    // The moment in UTC seconds, the player's offset in hours, and the period number expected for
    // them.
    std::int64_t at, utc, period;
  };
  const Case cases[] = {
      {kMidnight + 6 * 3600 - 1, 0, kToday - 1},  // 05:59 is still yesterday's
      {kMidnight + 6 * 3600, 0, kToday},          // 06:00 opens today's
      {kMidnight + 4 * 3600, 2, kToday},          // 06:00 two hours east
      {kMidnight + 7 * 3600, -2, kToday - 1},     // 05:00 two hours west
      {kMidnight + 30 * 3600 - 1, 0, kToday},     // 05:59 the next morning
  };
  for (const Case& c : cases)
    EXPECT_EQ(EncounterScripts::DayPeriod(c.at, c.utc), c.period) << c.at << " at utc " << c.utc;
}

}  // namespace
