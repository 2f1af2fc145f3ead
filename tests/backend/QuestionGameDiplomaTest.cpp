// The city diploma on the server: the levels it offers, how a run's streak
// report counts, the chests, and the progress and toplist it answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QuestionGameTest.h"
#include "backend/AccountScripts.h"
#include "backend/JobScripts.h"
#include "backend/QuestionGameScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobScripts;
using backend::QuestionGameScripts;
using question_game::Json;
using question_game::kSmallCity;
using question_game::kStartCity;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

class QuestionGameDiplomaTest : public question_game::QuestionGameTest {
 protected:
  // The questions of one run, as the quiz asks for them.
  std::size_t Run(const std::string& uid) {
    const Answer a = Call(JobScripts::kCityDiplomaQuestionsScript, uid);
    EXPECT_TRUE(Success(a)) << a.body;
    return a.json["data"].size();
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
    return a.json["data"]["diploma"];
  }
  // Best streak and completed flag of each level, as "streak/completed".
  std::vector<std::string> Summary(const std::string& uid) {
    const Json d = Levels(uid);
    std::vector<std::string> out;
    for (const char* n : {"1", "2", "3"})
      out.push_back(d["max_streak_" + std::string(n)].dump() + "/" +
                    d["completed_" + std::string(n)].dump());
    return out;
  }
  void Complete(const std::string& uid, const char* level) {
    Run(uid);
    ASSERT_TRUE(Success(Report(uid, "30", level)));
  }
};

TEST_F(QuestionGameDiplomaTest, TheOpeningReplyGivesTheServersLevelsAndHisOwnState) {
  const std::string uid = Player();
  const Json d = Levels(uid);
  EXPECT_EQ(d["name"], "Rome");
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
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
  const Json small = Levels(uid, kSmallCity);
  for (const char* n : {"1", "2", "3"}) EXPECT_EQ(small["requirement_" + std::string(n)], 2);
  EXPECT_EQ(Run(uid), 2u);
  ASSERT_TRUE(Success(Report(uid, "2", "1", kSmallCity)));
  EXPECT_EQ(Levels(uid, kSmallCity)["completed_1"], 1);
}

TEST_F(QuestionGameDiplomaTest, AStreakCountsOncePerServedRunUpToItsQuestionsOnAnUnlockedLevel) {
  const std::string uid = Player();
  struct Step {
    const char* name;
    bool serve;  // a run is served before the report
    const char* streak;
    const char* level;
    int code;
    std::vector<std::string> after;
  };
  const Step steps[] = {
      {"a report without a run",
       false,
       "5",
       "1",
       QuestionGameScripts::kCodeNoRun,
       {"0/0", "0/0", "0/0"}},
      {"a short streak", true, "5", "1", 0, {"5/0", "0/0", "0/0"}},
      {"the same run again",
       false,
       "9",
       "1",
       QuestionGameScripts::kCodeNoRun,
       {"5/0", "0/0", "0/0"}},
      {"a lower streak keeps the best", true, "3", "1", 0, {"5/0", "0/0", "0/0"}},
      {"a locked level", true, "12", "2", QuestionGameScripts::kCodeLocked, {"5/0", "0/0", "0/0"}},
      {"the refused report left its run open", false, "8", "1", 0, {"8/1", "0/0", "0/0"}},
      {"past the questions served", true, "1000", "2", 0, {"8/1", "30/1", "0/0"}},
      {"a run is served for one level's report", true, "15", "3", 0, {"8/1", "30/1", "15/0"}},
  };
  for (const auto& s : steps) {
    if (s.serve) {
      ASSERT_EQ(Run(uid), static_cast<std::size_t>(JobScripts::kCityDiplomaQuestions));
    }
    const std::string before = Stored();
    const Answer a = Report(uid, s.streak, s.level);
    if (s.code == 0) {
      EXPECT_TRUE(Success(a)) << s.name << " " << a.body;
    } else {
      ExpectRefused(a, s.code, s.name);
      EXPECT_EQ(Stored(), before) << s.name;
    }
    EXPECT_EQ(Summary(uid), s.after) << s.name;
  }
}

TEST_F(QuestionGameDiplomaTest, BadReportsAreRefusedAndLeaveTheRunOpen) {
  const std::string uid = Player();
  Run(uid);
  const std::string other = std::to_string(kSmallCity);
  struct Case {
    const char* name;
    Fields fields;
    int code;
  };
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
  ASSERT_TRUE(Success(Report(uid, "5", "1")));
  EXPECT_EQ(Summary(uid)[0], "5/0");
}

TEST_F(QuestionGameDiplomaTest, AChestIsGrantedOncePerCompletedLevelWithTheServersRewards) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  Complete(other, "1");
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
  EXPECT_EQ(
      claim.json["data"],
      Json::parse(R"([{"type":"COINS","amount":)" + std::to_string(level.coins) +
                  R"(},{"type":"TICKETS","amount":)" + std::to_string(level.chestTickets) + "}]"));
  const Json after = Currency(uid);
  EXPECT_EQ(after["coins"], start["coins"].get<std::int64_t>() + level.coins);
  EXPECT_EQ(after["tickets"], start["tickets"].get<std::int64_t>() + level.chestTickets);
  EXPECT_EQ(Levels(uid)["claimed_1"], 1);

  const std::string claimed = Stored();
  ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "1"}}),
                QuestionGameScripts::kCodeClaimed, "the second claim");
  ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "2"}}),
                QuestionGameScripts::kCodeNotCompleted, "a level not completed");
  EXPECT_EQ(Stored(), claimed);
  // The chest is of the city he is in.
  MoveTo(uid, kSmallCity);
  ExpectRefused(Call(QuestionGameScripts::kClaimCityDiplomaScript, uid, {{"n", "1"}}),
                QuestionGameScripts::kCodeNotCompleted, "another city");
}

TEST_F(QuestionGameDiplomaTest, ProgressListsEveryCityWithHisCompletedLevels) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  Complete(uid, "1");
  Complete(uid, "2");
  Complete(other, "1");
  Complete(other, "2");
  Complete(other, "3");
  const Answer a = Call(QuestionGameScripts::kCityDiplomaProgressScript, uid);
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& cities = a.json["data"];
  ASSERT_EQ(cities.size(), 4u) << a.body;
  std::vector<std::string> names;
  for (const auto& c : cities) names.push_back(c["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Lisbon", "Kyoto", "Nairobi", "Rome"}));
  EXPECT_EQ(cities[3], Json::parse(R"({"name":"Rome","completed_1":1,"completed_2":1,
                                        "completed_3":0})"));
  EXPECT_EQ(cities[0], Json::parse(R"({"name":"Lisbon","completed_1":0,"completed_2":0,
                                        "completed_3":0})"));
}

TEST_F(QuestionGameDiplomaTest, TheToplistRanksTheCitysBestStreaksAndKeepsHisOwnRow) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  Player("device-C");  // no streak: not listed
  Run(uid);
  ASSERT_TRUE(Success(Report(uid, "6", "1")));
  Complete(other, "1");
  const Answer a = Call(QuestionGameScripts::kCityDiplomaToplistScript, uid, {{"l", "6"}});
  ASSERT_TRUE(Success(a)) << a.body;
  const Json& rows = a.json["data"];
  ASSERT_EQ(rows.size(), 2u) << a.body;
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
  for (std::size_t i = 0; i < QuestionGameScripts::kToplistRows; ++i) {
    db.Execute("INSERT INTO accounts (created_at, updated_at, name) VALUES (0, 0, 'Ada')");
    db.Execute(
        "INSERT INTO city_diplomas (account_id, city_id, level, max_streak, updated_at) "
        "SELECT MAX(id), 6, 1, 20, 0 FROM accounts");
  }
  const Json long_list =
      Call(QuestionGameScripts::kCityDiplomaToplistScript, uid, {{"l", "6"}}).json["data"];
  ASSERT_EQ(long_list.size(), QuestionGameScripts::kToplistRows + 1);
  EXPECT_EQ(long_list.back()["is_me"], 1);
  EXPECT_EQ(long_list.back()["position"], std::to_string(QuestionGameScripts::kToplistRows + 2));
  EXPECT_EQ(long_list[QuestionGameScripts::kToplistRows - 1]["is_me"], 0);
}

}  // namespace
