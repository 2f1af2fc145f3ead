// The Pad's scripts as a player in Rome uses them: his own counters fill
// the stars, a completed star is paid once with the server's tickets, the
// extra tasks start once after five stars whatever price is sent, and each
// completed task of the started group pays its own reward once.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "JobPlayerTest.h"
#include "ScriptTest.h"
#include "backend/AccountScripts.h"
#include "backend/PadScripts.h"
#include "backend/RewardScripts.h"

namespace {

using backend::AccountScripts;
using backend::PadScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

constexpr const char* kRome = "6";
// A city the players here have not been in, used to check what is shown and refused there.
constexpr const char* kKyoto = "2";

class PadScriptsTest : public job_player::JobPlayerTest {
 protected:
  // The stars given here are the account's total, which opens cities. They are separate from the
  // starN_claimed counters of a city, which tell which of its stars are claimed.
  std::string Player(const std::string& key, std::int64_t stars = 0) {
    const std::string uid = Registered(key, kRome);
    server_.Db().Execute("UPDATE accounts SET stars = ? WHERE id = ?", {stars, AccountOf(uid)});
    return uid;
  }
  // Writes the total for Rome, replacing an earlier one, so a test can raise a count between two
  // claims.
  void SetCounter(const std::string& uid, const std::string& counter, std::int64_t value) {
    server_.Db().Execute(
        "INSERT INTO city_counters (account_id, city_id, counter, value) VALUES (?, 6, ?, ?) "
        "ON CONFLICT(account_id, city_id, counter) DO UPDATE SET value = excluded.value",
        {AccountOf(uid), counter, value});
  }
  std::int64_t Tickets(const std::string& uid) {
    return Currency(uid)["tickets"].get<std::int64_t>();
  }
  std::int64_t Coins(const std::string& uid) { return Currency(uid)["coins"].get<std::int64_t>(); }
  std::int64_t Stars(const std::string& uid) { return Currency(uid)["stars"].get<std::int64_t>(); }
  // Without fields the Pad answers for the city he is in; a "location_id" asks for another one.
  Json Location(const std::string& uid, backend::Fields fields = {}) {
    const Answer a = Call(PadScripts::kPadScript, uid, std::move(fields));
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json.is_object() ? a.json["data"]["location"] : Json();
  }
};

TEST_F(PadScriptsTest, TheCityShowsHisOwnCountsAndAnUnvisitedCityNone) {
  const std::string uid = Player("pad-reader");
  SetCounter(uid, "jobs", 2);
  // The counter's name has an underscore before the number, while the Pad shows it as
  // souvenir2_claimed.
  SetCounter(uid, "souvenir_2_claimed", 1);
  const Json rome = Location(uid);
  EXPECT_EQ(rome["id"], 6);
  EXPECT_EQ(rome["visited"], 1);
  EXPECT_EQ(rome["jobs"], 2);
  EXPECT_EQ(rome["souvenir2_claimed"], 1);
  // The first group is already listed before he starts it, which is why "started" is checked
  // apart, below.
  EXPECT_EQ(rome["extra_stars_group"], 1);
  EXPECT_EQ(rome["stars"].size(), 5u);
  EXPECT_EQ(rome["souvenirs"].size(), 3u);
  ASSERT_FALSE(rome["extra_stars"].empty());
  EXPECT_EQ(rome["extra_stars"][0]["started"], 0);
  // Another player's counts are not his.
  const std::string other = Player("pad-other");
  EXPECT_EQ(Location(other)["jobs"], 0);

  const Json kyoto = Location(uid, {{"location_id", kKyoto}});
  EXPECT_EQ(kyoto["visited"], 0);
  // An unvisited city leaves the counts out altogether; it does not send zeros.
  EXPECT_FALSE(kyoto.contains("jobs"));
  ExpectRefused(Call(PadScripts::kPadScript, uid, {{"location_id", "x"}}),
                AccountScripts::kCodeBadFields, "a city that is no number");
  // The right id with a wrong "st" is refused as a bad session, so knowing a player's id is not
  // enough to read his Pad.
  ExpectRefused(Call(PadScripts::kPadScript, uid, {{"st", "not-his-secret"}}),
                AccountScripts::kCodeBadSession, "his id without his session secret");
}

TEST_F(PadScriptsTest, ACompletedStarPaysTheServersTicketsOnce) {
  const std::string uid = Player("pad-claimer");
  const std::int64_t tickets = Tickets(uid);
  struct Refusal {
    const char* what;
    backend::Fields fields;
    int code;
  };
  // Bad fields are those wrong in themselves, such as star 6 or no city; not allowed depends on
  // the player's state. The row without a city uses star 3, which he could claim in Rome, so the
  // city he is in is not filled in for him.
  const Refusal refusals[] = {
      {"a star his counts have not reached",
       {{"s", "1"}, {"c", kRome}},
       AccountScripts::kCodeNotAllowed},
      {"a city he has not been in", {{"s", "3"}, {"c", kKyoto}}, AccountScripts::kCodeNotAllowed},
      {"star 6", {{"s", "6"}, {"c", kRome}}, AccountScripts::kCodeBadFields},
      {"no city", {{"s", "3"}}, AccountScripts::kCodeBadFields},
  };
  for (const Refusal& r : refusals)
    ExpectRefused(Call(PadScripts::kClaimStarScript, uid, r.fields), r.code, r.what);
  // Compared once after all the refusals, so a payment by any one of them would show.
  EXPECT_EQ(Tickets(uid), tickets);

  // Star 3 of the seed has a target of 0: completed from the start.
  const Answer claimed = Call(PadScripts::kClaimStarScript, uid, {{"s", "3"}, {"c", kRome}});
  ASSERT_TRUE(Success(claimed)) << claimed.body;
  EXPECT_EQ(claimed.json["data"], PadScripts::kStarTickets);
  // This field is sent only when the star opens a city, and his first star opens none.
  EXPECT_FALSE(claimed.json.contains("unlocked_location"));
  EXPECT_EQ(Tickets(uid), tickets + PadScripts::kStarTickets);
  EXPECT_EQ(Stars(uid), 1);
  EXPECT_EQ(Location(uid)["star3_claimed"], 1);
  ExpectRefused(Call(PadScripts::kClaimStarScript, uid, {{"s", "3"}, {"c", kRome}}),
                AccountScripts::kCodeNotAllowed, "the same star again");
  // The balance and the star total are read again because a refused second claim must leave both
  // as the first one left them.
  EXPECT_EQ(Tickets(uid), tickets + PadScripts::kStarTickets);
  EXPECT_EQ(Stars(uid), 1);

  // A count that reaches its target makes the next star claimable.
  SetCounter(uid, "jobs", 2);
  // Star 2 counts jobs, and two of them reach its target.
  EXPECT_TRUE(Success(Call(PadScripts::kClaimStarScript, uid, {{"s", "2"}, {"c", kRome}})));
}

TEST_F(PadScriptsTest, TheStarThatReachesACitysStarsOpensIt) {
  // A fatal assertion inside a helper returns only from the helper, so this wrapper is needed to
  // stop the test when the city could not be locked.
  ASSERT_NO_FATAL_FAILURE(LockNewYork());
  // 19 stars and the one claimed next make 20, exactly what the city requires. Star 3 serves
  // because it can be claimed without playing.
  const std::string uid = Player("pad-opener", 19);
  const Answer a = Call(PadScripts::kClaimStarScript, uid, {{"s", "3"}, {"c", kRome}});
  ASSERT_TRUE(Success(a)) << a.body;
  ASSERT_TRUE(a.json.contains("unlocked_location")) << a.body;
  EXPECT_EQ(a.json["unlocked_location"]["id"], 88);
  EXPECT_EQ(a.json["unlocked_location"]["stars_required"], 20);
}

TEST_F(PadScriptsTest, ExtraTasksStartOnceAfterFiveStarsAndPayTheirOwnRewardsOnce) {
  const std::string uid = Player("pad-extra");
  // The negative price would show up in the coins, as a gain or a charge, if the server used it.
  const backend::Fields start{{"c", kRome}, {"price", "-500"}};
  ExpectRefused(Call(PadScripts::kStartExtraStarsScript, uid, start),
                AccountScripts::kCodeNotAllowed, "before five stars");
  // Only the city's claimed counters are set and the account's star total stays 0, so the start is
  // decided by the counters.
  for (int s = 1; s <= 5; ++s) SetCounter(uid, "star" + std::to_string(s) + "_claimed", 1);
  // The five stars are there now, so this fails only because the group has not been started.
  ExpectRefused(Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "1"}, {"c", kRome}}),
                AccountScripts::kCodeNotAllowed, "a task of a group not started");
  const std::int64_t coins = Coins(uid);
  const std::int64_t tickets = Tickets(uid);
  ASSERT_TRUE(Success(Call(PadScripts::kStartExtraStarsScript, uid, start)));
  EXPECT_EQ(Coins(uid), coins) << "the price sent decides nothing";
  EXPECT_EQ(Tickets(uid), tickets);
  ExpectRefused(Call(PadScripts::kStartExtraStarsScript, uid, start),
                AccountScripts::kCodeNotAllowed, "a second start");
  EXPECT_EQ(Location(uid)["extra_stars"][0]["started"], 1);

  ExpectRefused(Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "1"}, {"c", kRome}}),
                AccountScripts::kCodeNotAllowed, "a task not completed");
  // Set after the start on purpose: a task counts from the start of its group, so counts written
  // earlier would be taken off. Here they count in full and complete all three tasks.
  SetCounter(uid, "single_questions", 10);
  SetCounter(uid, "jobs", 5);
  SetCounter(uid, "earned", 1500);
  const std::int64_t before = Coins(uid);
  const Answer first = Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "1"}, {"c", kRome}});
  ASSERT_TRUE(Success(first)) << first.body;
  // The data of a claim says whether it finished the group: 0 while tasks remain, 1 for the last
  // one.
  EXPECT_EQ(first.json["data"], 0);
  EXPECT_EQ(Coins(uid), before + 200);
  ExpectRefused(Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "1"}, {"c", kRome}}),
                AccountScripts::kCodeNotAllowed, "the same task again");
  EXPECT_EQ(Coins(uid), before + 200);
  // Task 2 is completed by now, as the next claim shows, so only the wrong city can refuse it.
  ExpectRefused(Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "2"}, {"c", kKyoto}}),
                AccountScripts::kCodeNotAllowed, "a task named with another city");
  // Task 2 pays tickets where task 1 paid coins, so a new ticket balance is taken for its check.
  const std::int64_t ticketsBefore = Tickets(uid);
  EXPECT_EQ(Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "2"}, {"c", kRome}}).json["data"],
            0);
  EXPECT_EQ(Tickets(uid), ticketsBefore + 3);
  const Answer last = Call(PadScripts::kClaimExtraStarScript, uid, {{"s", "3"}, {"c", kRome}});
  EXPECT_EQ(last.json["data"], 1) << "the group is done: " << last.body;
  // Claiming the last task moves him on to the next group.
  EXPECT_EQ(Location(uid)["extra_stars_group"], 2);
}

}  // namespace
