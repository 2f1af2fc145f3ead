// The city diploma on the server: the levels it offers, how a run's streak
// report counts, the chests, and the progress and toplist it answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "QuestionGameTest.h"
#include "backend/AccountScripts.h"
#include "backend/JobScripts.h"
#include "backend/QuestionGameScripts.h"
#include "backend/RewardScripts.h"
#include "backend/ShopScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobScripts;
using backend::QuestionGameScripts;
using backend::RewardScripts;
using backend::ShopScripts;
using question_game::Json;
using question_game::kSmallCity;
using question_game::kStartCity;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Follows a city diploma from the ticket payment to the chest. A payment is recorded as a spend,
// the next question run takes it, and a streak report then counts against that run for a level it
// paid for; completed levels unlock the next one and can be claimed once. The helpers mirror this
// order, Spend before Run before Report, and Complete does all of it for one level. Refusals are
// checked by comparing a snapshot of the stored state before and after the call. Account state is
// shared by all steps of a test, so their order matters.
class QuestionGameDiplomaTest : public question_game::QuestionGameTest {
 protected:
  // The questions of one run, as the quiz asks for them.
  std::size_t Run(const std::string& uid) {
    // A failed expectation here does not stop the test, because the fatal ASSERT macros cannot be
    // used in a function that returns a value. Callers that depend on the run compare the returned
    // count.
    const Answer a = Call(JobScripts::kCityDiplomaQuestionsScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"].size();
  }
  // Spends that many of his coins or tickets the way the client pays: what
  // a granting script gave him, then a negative change.
  void Spend(const std::string& uid, std::int64_t amount, const char* currency = "tickets") {
    // Wrapping one side in a string compares the text; two bare pointers would compare addresses.
    const bool tickets = currency == std::string("tickets");
    const char* script =
        tickets ? RewardScripts::kAddTicketsScript : RewardScripts::kAddCoinsScript;
    const char* field = tickets ? "t" : "c";
    // The gain needs a credit to draw on, so one is recorded first. For 4 tickets the calls add 4
    // and then take 4: the balance ends where it began, and what remains is the spend that a run
    // or a booster can take as its payment.
    RewardScripts::RecordCredit(
        server_.Db(), Account(uid),
        tickets ? RewardScripts::kCreditTickets : RewardScripts::kCreditCoins, amount, "test",
        now_);
    ASSERT_TRUE(Success(Call(script, uid, {{field, std::to_string(amount)}})));
    const Answer a = Call(script, uid, {{field, std::to_string(-amount)}});
    ASSERT_TRUE(Success(a)) << a.body;
  }
  // A run of a level bought at its price, as the diploma popup starts it.
  std::size_t Buy(const std::string& uid, int level) {
    // Levels count from 1 and the table from 0, so level 1 reads entry 0. A level outside the
    // table must not be passed.
    Spend(uid, QuestionGameScripts::kDiplomaLevels[level - 1].tickets);
    return Run(uid);
  }
  // His levels below this one completed, so that it is unlocked.
  void Unlock(const std::string& uid, int level) {
    // Unlock(uid, 3) writes completed rows for levels 1 and 2, and level 1 needs none. The rows
    // belong to the start city and hold a best streak of 30, which later summaries show.
    for (int below = 1; below < level; ++below)
      server_.Db().Execute(
          "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, completed, "
          "updated_at) VALUES (?, ?, ?, 30, 1, 0)",
          {Account(uid), kStartCity, std::int64_t{below}});
  }
  Answer Diploma(const std::string& uid, Fields fields) {
    return Call(QuestionGameScripts::kCityDiplomaScript, uid, std::move(fields));
  }
  Answer Report(const std::string& uid, const char* streak, const char* level,
                std::int64_t city = kStartCity) {
    return Diploma(uid, {{"l", std::to_string(city)}, {"s", streak}, {"sn", level}});
  }
  Json Levels(const std::string& uid, std::int64_t city = kStartCity) {
    const Answer a = Diploma(uid, {{"l", std::to_string(city)}});
    EXPECT_TRUE(Success(a)) << a.body;
    // Without a streak and level the same call only reads the state, which is why it can be used
    // between steps without taking a run.
    return a.json["data"]["diploma"];
  }
  // Best streak and completed flag of each level, as "streak/completed".
  std::vector<std::string> Summary(const std::string& uid) {
    const Json d = Levels(uid);
    std::vector<std::string> out;
    // The values are dumped as JSON, so a best streak of 30 on a completed level reads "30/1" and
    // an untouched level "0/0".
    for (const char* n : {"1", "2", "3"})
      out.push_back(d["max_streak_" + std::string(n)].dump() + "/" +
                    d["completed_" + std::string(n)].dump());
    return out;
  }
  void Complete(const std::string& uid, const char* level) {
    // Levels have to be completed in rising order, since a report for a level whose predecessor is
    // open is refused as locked.
    Buy(uid, std::stoi(level));
    ASSERT_TRUE(Success(Report(uid, "30", level)));
  }
};

TEST_F(QuestionGameDiplomaTest, TheOpeningReplyGivesTheServersLevelsAndHisOwnState) {
  const std::string uid = Player();
  const Json d = Levels(uid);
  EXPECT_EQ(d["name"], "Rome");
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    // Prices and requirements are compared with the server's own table, so changing a level there
    // needs no change here.
    const auto& level = QuestionGameScripts::kDiplomaLevels[i - 1];
    EXPECT_EQ(d["city_diploma_price_" + n], level.tickets) << n;
    EXPECT_EQ(d["requirement_" + n], level.requirement) << n;
    EXPECT_EQ(d["max_streak_" + n], 0) << n;
    EXPECT_EQ(d["completed_" + n], 0) << n;
    EXPECT_EQ(d["claimed_" + n], 0) << n;
  }
  EXPECT_TRUE(d["city_diploma_image_url"].is_string());

  // A city with two questions asks no longer streak than a run can serve.
  MoveTo(uid, kSmallCity);
  // The requirement is the smaller of the level's own and the number of questions the city can
  // serve, here 2 for all three levels.
  const Json small = Levels(uid, kSmallCity);
  for (const char* n : {"1", "2", "3"}) EXPECT_EQ(small["requirement_" + std::string(n)], 2);
  EXPECT_EQ(Buy(uid, 1), 2u);
  // Two right answers are the whole run in this city, and they complete the level.
  ASSERT_TRUE(Success(Report(uid, "2", "1", kSmallCity)));
  EXPECT_EQ(Levels(uid, kSmallCity)["completed_1"], 1);

  // A question the quiz cannot read is never served, nor asked for.
  server_.Db().Execute(
      "UPDATE questions SET answers = '[\"only one\"]' WHERE id = (SELECT MIN(q.id) FROM "
      "questions q JOIN jobs j ON j.id = q.job_id WHERE j.city_id = ? AND j.kind = 'quiz')",
      {kSmallCity});
  // One of the two questions now has a single answer and drops out, so both the requirement and
  // the run shrink to 1.
  const Json damaged = Levels(uid, kSmallCity);
  for (const char* n : {"1", "2", "3"}) EXPECT_EQ(damaged["requirement_" + std::string(n)], 1);
  // Level 2 can be reported here because level 1 was completed in this same city above.
  EXPECT_EQ(Buy(uid, 2), 1u);
  ASSERT_TRUE(Success(Report(uid, "1", "2", kSmallCity)));
  EXPECT_EQ(Levels(uid, kSmallCity)["completed_2"], 1);
}

TEST_F(QuestionGameDiplomaTest, AStreakCountsOncePerServedRunUpToItsQuestionsOnAnUnlockedLevel) {
  const std::string uid = Player();
  // The steps share one account and run in order, so each expected summary also holds what earlier
  // steps left behind.
  struct Step {
    const char* name;
    int buy;  // the level a run is bought for before the report; 0 for none
    const char* streak;
    const char* level;
    int code;
    std::vector<std::string> after;
  };
  // The refused report for locked level 2 leaves its run open, and the next step uses that run for
  // level 1, which is cheaper: a streak of 8 completes it. With level 1 done, level 2 is unlocked,
  // and the claimed 1000 is cut to the 30 questions served. Level 3 then takes 15, which is stored
  // but does not complete it.
  const Step steps[] = {
      {"a report without a run",
       0,
       "5",
       "1",
       QuestionGameScripts::kCodeNoRun,
       {"0/0", "0/0", "0/0"}},
      {"a short streak", 1, "5", "1", 0, {"5/0", "0/0", "0/0"}},
      {"the same run again", 0, "9", "1", QuestionGameScripts::kCodeNoRun, {"5/0", "0/0", "0/0"}},
      {"a lower streak keeps the best", 1, "3", "1", 0, {"5/0", "0/0", "0/0"}},
      {"a locked level", 2, "12", "2", QuestionGameScripts::kCodeLocked, {"5/0", "0/0", "0/0"}},
      {"the refused report left its run open", 0, "8", "1", 0, {"8/1", "0/0", "0/0"}},
      {"past the questions served", 2, "1000", "2", 0, {"8/1", "30/1", "0/0"}},
      {"a run is served for one level's report", 3, "15", "3", 0, {"8/1", "30/1", "15/0"}},
  };
  for (const auto& s : steps) {
    if (s.buy > 0) {
      // A full run is required here, because the cut of the 1000 to 30 depends on how many
      // questions were served.
      ASSERT_EQ(Buy(uid, s.buy), static_cast<std::size_t>(JobScripts::kCityDiplomaQuestions));
    }
    // Taken after the purchase, so the comparison covers the report alone and not the payment or
    // the run.
    const std::string before = Stored();
    const Answer a = Report(uid, s.streak, s.level);
    if (s.code == 0) {
      EXPECT_TRUE(Success(a)) << s.name << " " << a.body;
    } else {
      ExpectRefused(a, s.code, s.name);
      EXPECT_EQ(Stored(), before) << s.name;
    }
    // Checked after refusals too, so a refused step has to repeat the summary of the step before
    // it.
    EXPECT_EQ(Summary(uid), s.after) << s.name;
  }
}

// The run is what the tickets bought: the newest spend of a level's price
// before it was served, for that level or a cheaper one.
TEST_F(QuestionGameDiplomaTest, AReportCountsOnlyForALevelItsRunPaidFor) {
  struct Spent {
    std::int64_t amount;
    const char* currency;
  };
  // The spends are made in the listed order, so the last one is the newest. All runs are served
  // before the single report, which counts for the latest of them.
  struct Case {
    const char* name;
    std::vector<Spent> spends;  // before the run
    int runs;                   // served one after the other
    const char* level;
    int code;
  };
  // With spends of 6 and then 2, the first run takes the 2 and the second takes the 6. One run
  // therefore cannot report level 3, but after two runs the report can. With a single spend of 6
  // the second run finds nothing left, so even level 1 is refused.
  const Case cases[] = {
      {"no spend: the quiz still plays", {}, 1, "1", QuestionGameScripts::kCodeNotPaid},
      {"level 1's price", {{2, "tickets"}}, 1, "1", 0},
      {"level 1's price for level 2", {{2, "tickets"}}, 1, "2", QuestionGameScripts::kCodeNotPaid},
      {"level 2's price", {{4, "tickets"}}, 1, "2", 0},
      {"level 3's price for level 2", {{6, "tickets"}}, 1, "2", 0},
      {"level 3's price", {{6, "tickets"}}, 1, "3", 0},
      {"a price no level has", {{5, "tickets"}}, 1, "1", QuestionGameScripts::kCodeNotPaid},
      {"the price in coins", {{6, "coins"}}, 1, "1", QuestionGameScripts::kCodeNotPaid},
      {"the newest spend is the run's",
       {{6, "tickets"}, {2, "tickets"}},
       1,
       "3",
       QuestionGameScripts::kCodeNotPaid},
      {"an older spend waits for the next run", {{6, "tickets"}, {2, "tickets"}}, 2, "3", 0},
      {"one spend pays one run", {{6, "tickets"}}, 2, "1", QuestionGameScripts::kCodeNotPaid},
  };
  int device = 0;
  for (const auto& c : cases) {
    // A new account for each case keeps spends and runs of one case from paying for another.
    const std::string uid = Player("device-" + std::to_string(++device));
    // All three levels are open, so a refusal can only be about the payment and not about a locked
    // level.
    Unlock(uid, 3);
    for (const Spent& spent : c.spends) Spend(uid, spent.amount, spent.currency);
    for (int run = 0; run < c.runs; ++run)
      ASSERT_EQ(Run(uid), static_cast<std::size_t>(JobScripts::kCityDiplomaQuestions)) << c.name;
    const std::string before = Stored();
    const Answer a = Report(uid, "7", c.level);
    const std::size_t level = static_cast<std::size_t>(std::stoi(c.level)) - 1;
    if (c.code == 0) {
      EXPECT_TRUE(Success(a)) << c.name << " " << a.body;
      // Levels 1 and 2 already hold the 30/1 that Unlock wrote, and a streak of 7 does not lower
      // it. Level 3 had no row, so it shows 7/0.
      EXPECT_EQ(Summary(uid)[level], level == 2 ? "7/0" : "30/1") << c.name;
    } else {
      ExpectRefused(a, c.code, c.name);
      EXPECT_EQ(Stored(), before) << c.name;
    }
  }
}

// A price a booster quote also has is one payment, taken by whichever grant
// comes first; the refill's own payment stays the refill's.
TEST_F(QuestionGameDiplomaTest, ADiplomaPaymentMakesOneGrantBesideBoostersAndRefills) {
  const std::string uid = Player();
  Unlock(uid, 2);
  const std::int64_t level2 = QuestionGameScripts::kDiplomaLevels[1].tickets;
  const Answer quote = Call(ShopScripts::kBoosterPriceScript, uid, {{"b", "magnet"}});
  ASSERT_TRUE(Success(quote)) << quote.body;
  // The whole test rests on the booster and level 2 costing the same. If either price moves, it
  // stops here instead of passing for the wrong reason.
  ASSERT_EQ(ShopScripts::SingleBoosterPrice(quote.json["data"]["amount"].get<std::int64_t>()),
            level2);
  const auto magnet = [&] {
    return Call(RewardScripts::kAddBoostersScript, uid, {{"b", "magnet"}, {"a", "1"}});
  };

  // The run comes first and takes the payment, so the booster call finds no credit although its
  // price was spent.
  Spend(uid, level2);
  Run(uid);
  ASSERT_TRUE(Success(Report(uid, "4", "2")));
  ExpectRefused(magnet(), RewardScripts::kCodeNoCredit, "the run took the payment");

  // The other way round: the booster takes the payment first. The run is still served, but without
  // a payment, and its report is refused.
  Spend(uid, level2);
  ASSERT_TRUE(Success(magnet()));
  Run(uid);
  ExpectRefused(Report(uid, "4", "2"), QuestionGameScripts::kCodeNotPaid,
                "the booster took the payment");

  // Past the free days a refill is paid; a run bought beside it keeps its own.
  now_ += 3 * 86400;
  // Energy is set low so that there is something to refill.
  SetEnergy(uid, 30);
  // The level's tickets are spent before the refill's, so the run has to find its own payment
  // behind a newer one, and the refill must not take the older one.
  Spend(uid, QuestionGameScripts::kDiplomaLevels[0].tickets);
  Spend(uid, ShopScripts::kRefillTickets);
  const Answer refill = Call(RewardScripts::kAddEnergyScript, uid, {{"e", "100"}, {"tbe", "0"}});
  ASSERT_TRUE(Success(refill)) << refill.body;
  Run(uid);
  const Answer report = Report(uid, "6", "1");
  EXPECT_TRUE(Success(report)) << report.body;
}

TEST_F(QuestionGameDiplomaTest, BadReportsAreRefusedAndLeaveTheRunOpen) {
  const std::string uid = Player();
  // One paid run stays open for all the cases below, so none of them can be refused for lack of a
  // run.
  Buy(uid, 1);
  const std::string other = std::to_string(kSmallCity);
  struct Case {
    const char* name;
    Fields fields;
    int code;
  };
  // Streak and level belong together: either one alone is malformed. A city that is well formed
  // but not his current one gives the not allowed code instead, with or without a report.
  const Case cases[] = {
      {"no city", {{"s", "5"}, {"sn", "1"}}, AccountScripts::kCodeBadFields},
      {"a streak without its level", {{"l", "6"}, {"s", "5"}}, AccountScripts::kCodeBadFields},
      {"a level without its streak", {{"l", "6"}, {"sn", "1"}}, AccountScripts::kCodeBadFields},
      {"level 0", {{"l", "6"}, {"s", "5"}, {"sn", "0"}}, AccountScripts::kCodeBadFields},
      {"level 4", {{"l", "6"}, {"s", "5"}, {"sn", "4"}}, AccountScripts::kCodeBadFields},
      {"a negative streak", {{"l", "6"}, {"s", "-1"}, {"sn", "1"}}, AccountScripts::kCodeBadFields},
      {"a streak not a number",
       {{"l", "6"}, {"s", "5x"}, {"sn", "1"}},
       AccountScripts::kCodeBadFields},
      {"another city", {{"l", other}, {"s", "5"}, {"sn", "1"}}, AccountScripts::kCodeNotAllowed},
      {"another city without a report", {{"l", other}}, AccountScripts::kCodeNotAllowed},
  };
  const std::string before = Stored();
  for (const auto& c : cases) ExpectRefused(Diploma(uid, c.fields), c.code, c.name);
  EXPECT_EQ(Stored(), before);
  // The run bought at the top still counts, which shows that none of the refused reports used it
  // up.
  ASSERT_TRUE(Success(Report(uid, "5", "1")));
  EXPECT_EQ(Summary(uid)[0], "5/0");
}

TEST_F(QuestionGameDiplomaTest, AChestIsGrantedOncePerCompletedLevelWithTheServersRewards) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  // The other player completes the level in the same city, so the refused claim below shows that
  // completion is kept for each account.
  Complete(other, "1");
  // Read before the level is bought. Buying leaves the balance as it was, so the later difference
  // is the chest alone.
  const Json start = Currency(uid);

  const std::string before = Stored();
  ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "1"}}),
                QuestionGameScripts::kCodeNotCompleted, "another player's level");
  for (const char* n : {"0", "4", "x"})
    ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", n}}),
                  AccountScripts::kCodeBadFields, n);
  EXPECT_EQ(Stored(), before);

  Complete(uid, "1");
  const Answer claim = Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "1"}});
  ASSERT_TRUE(Success(claim)) << claim.body;
  EXPECT_EQ(Code(claim), 0);
  const auto& level = QuestionGameScripts::kDiplomaLevels[0];
  // The whole list is compared, so the order matters, coins before tickets, and an extra reward
  // would fail.
  EXPECT_EQ(
      claim.json["data"],
      Json::parse(R"([{"type":"COINS","amount":)" + std::to_string(level.coins) +
                  R"(},{"type":"TICKETS","amount":)" + std::to_string(level.chestTickets) + "}]"));
  const Json after = Currency(uid);
  EXPECT_EQ(after["coins"], start["coins"].get<std::int64_t>() + level.coins);
  EXPECT_EQ(after["tickets"], start["tickets"].get<std::int64_t>() + level.chestTickets);
  EXPECT_EQ(Levels(uid)["claimed_1"], 1);

  // Taken after the first claim, so neither the repeat nor the claim of level 2 may change
  // anything more.
  const std::string claimed = Stored();
  ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "1"}}),
                QuestionGameScripts::kCodeClaimed, "the second claim");
  ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "2"}}),
                QuestionGameScripts::kCodeNotCompleted, "a level not completed");
  EXPECT_EQ(Stored(), claimed);
  // The chest is of the city he is in.
  MoveTo(uid, kSmallCity);
  // Level 1 is completed and claimed in the start city, but the claim names no city: it looks at
  // the one he is in, where he has completed nothing.
  ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "1"}}),
                QuestionGameScripts::kCodeNotCompleted, "another city");
}

TEST_F(QuestionGameDiplomaTest, ProgressListsEveryCityWithHisCompletedLevels) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  // The other player also completes level 3, so a mix-up of accounts would show as completed_3
  // being 1 in the Rome row.
  Complete(uid, "1");
  Complete(uid, "2");
  Complete(other, "1");
  Complete(other, "2");
  Complete(other, "3");
  const Answer a = Call(QuestionGameScripts::kCityDiplomaProgressScript, uid);
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& cities = a.json["data"];
  ASSERT_EQ(cities.size(), 8u) << a.body;
  std::vector<std::string> names;
  for (const auto& c : cities) names.push_back(c["name"]);
  // The order is part of the reply, and the checks below rely on it: entry 3 is Rome and entry 0
  // is Lisbon.
  EXPECT_EQ(names, (std::vector<std::string>{"Lisbon", "Kyoto", "Mombasa", "Rome", "Athens",
                                             "Reykjavik", "Washington", "New York"}));
  EXPECT_EQ(cities[3], Json::parse(R"({"name":"Rome","completed_1":1,"completed_2":1,
                                        "completed_3":0})"));
  // A city he has never played is still listed, with zeros in place of missing rows.
  EXPECT_EQ(cities[0], Json::parse(R"({"name":"Lisbon","completed_1":0,"completed_2":0,
                                        "completed_3":0})"));
}

TEST_F(QuestionGameDiplomaTest, TheToplistRanksTheCitysBestStreaksAndKeepsHisOwnRow) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  const std::string third = Player("device-C");  // no streak: not listed
  Buy(uid, 1);
  ASSERT_TRUE(Success(Report(uid, "6", "1")));
  Complete(other, "1");
  const Answer a = Call(QuestionGameScripts::kCityDiplomaToplistScript, uid, {{"l", "6"}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& rows = a.json["data"];
  // Two rows for three players: the rival with 30 and he with 6. The third has no streak and is
  // left out.
  ASSERT_EQ(rows.size(), 2u) << a.body;
  // The position is text while the streak is a number, so the two are compared with different
  // types.
  EXPECT_EQ(rows[0]["position"], "1");
  EXPECT_EQ(rows[0]["max_streak"], 30);
  EXPECT_EQ(rows[0]["diploma"], 1);
  EXPECT_EQ(rows[0]["is_me"], 0);
  EXPECT_EQ(rows[0]["facebook_id"], "");
  EXPECT_TRUE(rows[0]["username"].is_string());
  EXPECT_EQ(rows[1]["position"], "2");
  EXPECT_EQ(rows[1]["max_streak"], 6);
  EXPECT_EQ(rows[1]["diploma"], 0);
  EXPECT_EQ(rows[1]["is_me"], 1);
  ExpectRefused(Call(QuestionGameScripts::kCityDiplomaToplistScript, uid, {{"l", "1"}}),
                AccountScripts::kCodeNotAllowed, "another city");
  ExpectRefused(Call(QuestionGameScripts::kCityDiplomaToplistScript, uid),
                AccountScripts::kCodeBadFields, "no city");

  // Below the listed rows his own still comes last, with his place.
  auto& db = server_.Db();
  // A player of his own, with that best streak and level 1 completed or not.
  const auto add = [&](std::int64_t streak, bool completed) {
    // The account must be inserted first: the second statement finds it as the highest id. Nothing
    // may create another account between the two.
    db.Execute("INSERT INTO accounts (created_at, updated_at, name) VALUES (0, 0, 'Ada')");
    db.Execute(
        "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, completed, "
        "updated_at) SELECT MAX(id), 6, 1, ?, ?, 0 FROM accounts",
        {streak, std::int64_t{completed ? 1 : 0}});
  };
  // The rival's 30 takes the first row, so one of these 20s already falls below the list.
  for (std::size_t i = 0; i < QuestionGameScripts::kToplistRows; ++i) add(20, false);
  const auto toplist = [&](const std::string& who) {
    return Call(QuestionGameScripts::kCityDiplomaToplistScript, who, {{"l", "6"}}).json["data"];
  };
  const Json long_list = toplist(uid);
  // The listed rows plus his own, which is added because he is not among them. His place is two
  // past the list length: the rival, all the 20s, then he.
  ASSERT_EQ(long_list.size(), QuestionGameScripts::kToplistRows + 1);
  EXPECT_EQ(long_list.back()["is_me"], 1);
  EXPECT_EQ(long_list.back()["position"], std::to_string(QuestionGameScripts::kToplistRows + 2));
  EXPECT_EQ(long_list.back()["max_streak"], 6);
  // The last regular row still belongs to one of the 20s, so his own row is added and does not
  // replace it.
  EXPECT_EQ(long_list[QuestionGameScripts::kToplistRows - 1]["is_me"], 0);
  EXPECT_EQ(long_list[QuestionGameScripts::kToplistRows - 1]["max_streak"], 20);

  // His place below the list: a longer streak, then at an equal one a
  // higher diploma, then an older account ranks first.
  add(7, false);
  // The same streak of 6 but with the level completed ranks above him; the next one, not completed
  // and on a newer account, ranks below.
  add(6, true);
  add(6, false);
  // The third player's account was made after his but before the added ones, so at an equal streak
  // he comes directly behind him.
  db.Execute(
      "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, updated_at) "
      "VALUES (?, 6, 1, 6, 0)",
      {Account(third)});
  const std::size_t above = QuestionGameScripts::kToplistRows + 1;  // his rival and the 20s
  // Above him stand the rival and the 20s, then the 7, then the completed 6, which makes his place
  // above + 3. The third player follows at above + 4, and the last added 6 comes after both.
  for (const auto& [who, position] : {std::pair{uid, above + 3}, std::pair{third, above + 4}}) {
    const Json list = toplist(who);
    ASSERT_EQ(list.size(), QuestionGameScripts::kToplistRows + 1) << who;
    EXPECT_EQ(list.back()["is_me"], 1) << who;
    EXPECT_EQ(list.back()["position"], std::to_string(position)) << who;
    EXPECT_EQ(list.back()["diploma"], 0) << who;
  }
}

}  // namespace
