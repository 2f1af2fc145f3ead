// The street question and the question reports on the server: what a
// serving takes, what an answer credits and how the city's earnings take
// it, and which reports are kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "QuestionGameTest.h"
#include "backend/AccountScripts.h"
#include "backend/QuestionGameScripts.h"
#include "backend/RewardScripts.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::QuestionGameScripts;
using backend::RewardScripts;
using question_game::Json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// Follows a street question through its three calls: a serving takes energy and opens the
// question, an answer closes it and records a credit of the question's salary, and the city's
// earnings call turns that credit into coins. Limits are checked at each stage, by energy and by
// day for servings, by the open serving for answers, and by the credit for earnings. Question
// reports are a separate path with their own table. Refused calls are compared against a snapshot
// of the stored state.
constexpr const char* kEarnedCash = RewardScripts::kSourceEarnedCash;

class QuestionGameStreetTest : public question_game::QuestionGameTest {
 protected:
  // The city's selected question, as the popup asks for it.
  Answer Serve(const std::string& uid, const std::string& id) {
    return Call(QuestionGameScripts::kQuestionScript, uid,
                {{"i", id}, {"it", "0"}, {"e", "1"}, {"energy", "10"}});
  }
  Answer Intro(const std::string& uid, const std::string& answered = "") {
    // An intro request names no question, so the id is 0 and the server chooses. The list of
    // answered ids starts with a comma, as in ",101,102"; without it the list is refused as
    // malformed.
    return Call(QuestionGameScripts::kQuestionScript, uid,
                {{"i", "0"}, {"it", "1"}, {"aq", answered}, {"e", "0"}, {"energy", "10"}});
  }
  Answer Answer_(const std::string& uid, const std::string& id, const char* right,
                 const char* coins = "20") {
    // The coins are what the client claims to have earned. The field has to be there and be well
    // formed, but its amount does not set the credit.
    return Call(QuestionGameScripts::kAnsweredScript, uid,
                {{"c", right}, {"q", id}, {"coins", coins}});
  }
  Answer Earn(const std::string& uid, const std::string& coins) {
    return Call(RewardScripts::kAddCoinsScript, uid, {{"c", coins}, {"src", kEarnedCash}});
  }
};

TEST_F(QuestionGameStreetTest, AServingTakesTenEnergyAndGivesTheCitysQuestion) {
  const std::string uid = Player();
  // Enough for two servings of ten: 25 goes to 15, then to 5, and the third is refused.
  SetEnergy(uid, 25);
  const Answer a = Serve(uid, "102");
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(a.json["data"], Json::parse(R"({
      "question_id": 102, "question": "How many hills was Rome built on?", "salary": 30,
      "image_url": "", "correct_alternative": "Seven", "wrong_alternative1": "Three",
      "wrong_alternative2": "Five", "wrong_alternative3": "Nine"})"));
  EXPECT_EQ(Currency(uid)["energy"], 15);

  struct Case {
    const char* name;
    Fields fields;
    int code;
  };
  // A question that is unknown and one of another city get the same code. Missing or malformed
  // fields get the bad fields code.
  const Case cases[] = {
      {"another city's question", {{"i", "111"}, {"it", "0"}}, QuestionGameScripts::kCodeNotInCity},
      {"no such question", {{"i", "999"}, {"it", "0"}}, QuestionGameScripts::kCodeNotInCity},
      {"no question named", {{"i", "0"}, {"it", "0"}}, AccountScripts::kCodeBadFields},
      {"no id at all", {{"it", "0"}}, AccountScripts::kCodeBadFields},
      {"a bad kind", {{"i", "101"}, {"it", "2"}}, AccountScripts::kCodeBadFields},
      {"a bad energy menu",
       {{"i", "101"}, {"it", "0"}, {"e", "yes"}},
       AccountScripts::kCodeBadFields},
      {"a bad energy",
       {{"i", "101"}, {"it", "0"}, {"energy", "-10"}},
       AccountScripts::kCodeBadFields},
      {"a bad answered list",
       {{"i", "0"}, {"it", "1"}, {"aq", "101,102"}},
       AccountScripts::kCodeBadFields},
  };
  const std::string before = Stored();
  for (const auto& c : cases)
    ExpectRefused(Call(QuestionGameScripts::kQuestionScript, uid, c.fields), c.code, c.name);
  EXPECT_EQ(Stored(), before);

  // The server's ten, whatever the client says; too little is refused.
  ASSERT_TRUE(Success(Call(QuestionGameScripts::kQuestionScript, uid,
                           {{"i", "101"}, {"it", "0"}, {"energy", "0"}})));
  // The client sent an energy of 0, yet ten were taken from the 15.
  EXPECT_EQ(Currency(uid)["energy"], 5);
  now_ += 60;  // a refused serving does not even settle the refill clock
  // Taken after the clock moved, so a refused call that wrote a new energy time would show up as a
  // difference.
  const std::string poor = Stored();
  ExpectRefused(Serve(uid, "101"), QuestionGameScripts::kCodeNoEnergy, "five energy");
  EXPECT_EQ(Stored(), poor);
}

TEST_F(QuestionGameStreetTest, AnIntroQuestionIsTheNearestHeHasNotAnsweredRight) {
  const std::string uid = Player();
  SetEnergy(uid, 100);
  // The steps share one account, and each answer is stored before the next question is asked for,
  // so what is served depends on the earlier steps.
  struct Step {
    const char* answered;  // what the client says he answered
    std::int64_t served;
    const char* right;
  };
  // Rome's questions by weight: 101 the city, 102 and 105 the country.
  const Step steps[] = {
      {"", 101, "1"},
      {"", 102, "0"},          // his record says 101 is done, whatever the list
      {",101,102", 102, "1"},  // a wrong answer leaves it to ask again
      {",101,102,105", 105, "1"},
  };
  for (const auto& s : steps) {
    const Answer a = Intro(uid, s.answered);
    ASSERT_TRUE(Success(a)) << a.body;
    // In the third step the list claims that 102 is done, but it was answered wrong, so it is
    // served again. Neither leaving an id out of the list nor adding one changes what the server
    // has recorded.
    EXPECT_EQ(a.json["data"]["question_id"], s.served) << s.answered;
    ASSERT_TRUE(Success(Answer_(uid, std::to_string(s.served), s.right)));
  }
  // A city without street questions has none to give.
  server_.Db().Execute("DELETE FROM street_questions WHERE city_id = 6");
  // With the city's questions gone, the reply is a code of its own, not an empty question.
  ExpectRefused(Intro(uid), QuestionGameScripts::kCodeNoQuestion, "no questions");
}

TEST_F(QuestionGameStreetTest, ARightAnswerCreditsTheQuestionsSalaryOnceForTheCitysEarnings) {
  const std::string uid = Player();
  SetEnergy(uid, 100);
  // Read before the first serving and compared after the payout, so any coins paid along the way
  // would show.
  const std::int64_t coins = Currency(uid)["coins"];
  ASSERT_TRUE(Success(Serve(uid, "104")));  // the world: 50 coins

  // Nothing to take before the answer.
  ExpectRefused(Earn(uid, "50"), RewardScripts::kCodeNoCredit, "before the answer");
  // The client's salary decides nothing.
  const Answer right = Answer_(uid, "104", "1", "5000");
  ASSERT_TRUE(Success(right)) << right.body;
  // The client claimed 5000 and the question is worth 50. The answer records this as a credit; the
  // wallet changes only when the earnings are taken.
  EXPECT_EQ(right.json["data"]["coins"], 50);
  EXPECT_EQ(Credit(uid, kEarnedCash), 50);
  const std::string answered = Stored();
  // An answer uses up its serving, so the same question needs a new serving before it can be
  // answered again.
  ExpectRefused(Answer_(uid, "104", "1"), QuestionGameScripts::kCodeNotServed, "a second answer");
  ExpectRefused(Answer_(uid, "101", "1"), QuestionGameScripts::kCodeNotServed, "never served");
  // In turn: a result that is neither 0 nor 1, no question, a negative amount, and no amount.
  for (const Fields& bad :
       {Fields{{"c", "2"}, {"q", "104"}, {"coins", "50"}}, Fields{{"c", "1"}, {"coins", "50"}},
        Fields{{"c", "1"}, {"q", "104"}, {"coins", "-50"}}, Fields{{"c", "1"}, {"q", "104"}}})
    ExpectRefused(Call(QuestionGameScripts::kAnsweredScript, uid, bad),
                  AccountScripts::kCodeBadFields, Json(bad).dump());
  // Covers the refused repeat and the malformed answers together, so none of them may add to the
  // credit of 50.
  EXPECT_EQ(Stored(), answered);

  // The city pays it through "earned_cash", and no more than it.
  ExpectRefused(Earn(uid, "51"), RewardScripts::kCodeNoCredit, "beyond the credit");
  ASSERT_TRUE(Success(Earn(uid, "50")));
  // The 50 was taken in full, so not even a single coin is left to claim.
  ExpectRefused(Earn(uid, "1"), RewardScripts::kCodeNoCredit, "taken");
  EXPECT_EQ(Currency(uid)["coins"], coins + 50);

  // A wrong answer credits nothing; both are counted in his city.
  ASSERT_TRUE(Success(Serve(uid, "101")));
  const Answer wrong = Answer_(uid, "101", "0");
  ASSERT_TRUE(Success(wrong)) << wrong.body;
  EXPECT_EQ(wrong.json["data"]["coins"], 0);
  // The earlier credit is already spent, so any value above zero would have come from the wrong
  // answer.
  EXPECT_EQ(Credit(uid, kEarnedCash), 0);
  const Json after = Currency(uid);
  EXPECT_EQ(after["user_location_single_questions"], 1);
  EXPECT_EQ(after["user_location_single_questions_wrong"], 1);

  // Another player's answer is not his to answer.
  const std::string other = Player("device-B");
  ASSERT_TRUE(Success(Serve(uid, "103")));
  // The question is open for the first player only; a serving belongs to the account that asked
  // for it.
  ExpectRefused(Answer_(other, "103", "1"), QuestionGameScripts::kCodeNotServed, "another player");
}

// While refills are free energy bounds nothing, and a question may be
// asked again: the day's servings are bounded, by the UTC day.
TEST_F(QuestionGameStreetTest, ServingsAreBoundedPerAccountAndUtcDay) {
  const std::string uid = Player();
  const std::string other = Player("device-B");
  SetEnergy(uid, 100);
  SetEnergy(other, 100);
  // The remainder is the number of seconds since midnight UTC, so taking it off gives the first
  // second of the day.
  const std::int64_t dayStart = question_game::kStart - question_game::kStart % 86400;
  // The rows are written directly as already answered, which uses no energy and leaves no open
  // serving behind.
  const auto served = [&](const std::string& who, std::int64_t count, std::int64_t at) {
    for (std::int64_t i = 0; i < count; ++i)
      server_.Db().Execute(
          "INSERT INTO street_servings (account_id, question_id, city_id, salary, served_at, "
          "result) VALUES (?, 101, 6, 20, ?, 1)",
          {Account(who), at});
  };
  // Yesterday's last second and another player's servings are not his today.
  served(uid, QuestionGameScripts::kStreetServingsPerDay - 1, dayStart);
  // He has one serving less than the limit today and ten from the second before midnight. If
  // yesterday's counted, the next serving would already be refused.
  served(uid, 10, dayStart - 1);
  served(other, QuestionGameScripts::kStreetServingsPerDay, dayStart - 1);
  ASSERT_TRUE(Success(Serve(uid, "101"))) << "the day's last";
  // The other player has a full day's servings, but all from yesterday, so his count today starts
  // at zero.
  ASSERT_TRUE(Success(Serve(other, "101")));

  const std::string full = Stored();
  // Only ten of his 100 energy are gone, so the refusal comes from the day's limit and not from
  // energy. Selected and intro questions share that limit.
  ExpectRefused(Serve(uid, "102"), QuestionGameScripts::kCodeServedEnough, "a selected one");
  ExpectRefused(Intro(uid), QuestionGameScripts::kCodeServedEnough, "an intro one");
  EXPECT_EQ(Stored(), full);
  // The last serving still takes its answer.
  ASSERT_TRUE(Success(Answer_(uid, "101", "1")));

  // Exactly midnight already belongs to the new day.
  now_ = dayStart + 86400;
  ASSERT_TRUE(Success(Serve(uid, "102"))) << "the next UTC day";
}

TEST_F(QuestionGameStreetTest, TheCitysEarningsTakeAnyAmountUpToAMillionAgainstTheirCredit) {
  const std::string uid = Player();
  const std::int64_t account = Account(uid);
  const std::int64_t coins = Currency(uid)["coins"];
  // A coin credit of another kind is not the city's to take, nor the
  // reverse.
  RewardScripts::RecordCredit(server_.Db(), account, RewardScripts::kCreditCoins, 100, "test", 0);
  // The 100 coins of plain credit would cover the amount, but earnings draw only on credit of
  // their own kind.
  ExpectRefused(Earn(uid, "100"), RewardScripts::kCodeNoCredit, "another kind");
  RewardScripts::RecordCredit(server_.Db(), account, kEarnedCash, 1000000, "test", 0);
  // 101 is one more than the plain credit holds, so it could pass only by drawing on the city's
  // million.
  ExpectRefused(Call(RewardScripts::kAddCoinsScript, uid, {{"c", "101"}}),
                RewardScripts::kCodeNoCredit, "the city's credit for a plain gain");
  // The amount is over the bound of a single call and gives the bad fields code, before any
  // question of credit.
  ExpectRefused(Earn(uid, "1000001"), AccountScripts::kCodeBadFields, "past the call bound");
  ASSERT_TRUE(Success(Earn(uid, "1000000")));
  EXPECT_EQ(Currency(uid)["coins"], coins + 1000000);
  // The plain credit is still whole after the city's payout, so the two kinds are kept apart.
  EXPECT_EQ(Credit(uid, RewardScripts::kCreditCoins), 100);
}

TEST_F(QuestionGameStreetTest, AReportNamesAnExistingQuestionAndItsTextAndKindAreBounded) {
  const std::string uid = Player();
  struct Case {
    const char* name;
    Fields fields;
    int code;
  };
  // One byte over the limit and exactly at it, to fix the limit itself as still allowed.
  const std::string tooLong(QuestionGameScripts::kMaxReportBytes + 1, 'a');
  const std::string longest(QuestionGameScripts::kMaxReportBytes, 'a');
  // The accepted reports build up in the table, and the second one for question 1 replaces the
  // first. The row checks at the end depend on this list.
  const Case cases[] = {
      {"the quiz's flag", {{"q", "1"}}, 0},
      {"a street question", {{"q", "101"}}, 0},
      {"the popup's malformed report",
       {{"q", "2"}, {"r", "Two answers are right"}, {"rt", "1"}},
       0},
      {"the longest text", {{"q", "3"}, {"r", longest}, {"rt", "0"}}, 0},
      {"a later report replaces the flag's", {{"q", "1"}, {"r", "typo"}, {"rt", "0"}}, 0},
      {"no such question", {{"q", "99999"}}, QuestionGameScripts::kCodeUnknownQuestion},
      {"no question", {{"r", "x"}, {"rt", "0"}}, AccountScripts::kCodeBadFields},
      {"a question not a number", {{"q", "1a"}}, AccountScripts::kCodeBadFields},
      {"a text without its kind", {{"q", "4"}, {"r", "x"}}, AccountScripts::kCodeBadFields},
      {"a kind without its text", {{"q", "4"}, {"rt", "1"}}, AccountScripts::kCodeBadFields},
      {"another kind", {{"q", "4"}, {"r", "x"}, {"rt", "2"}}, AccountScripts::kCodeBadFields},
      {"a text too long",
       {{"q", "4"}, {"r", tooLong}, {"rt", "0"}},
       AccountScripts::kCodeBadFields},
  };
  for (const auto& c : cases) {
    // Taken anew for every case, since the accepted ones change the state.
    const std::string before = Stored();
    const Answer a = Call(QuestionGameScripts::kReportQuestionScript, uid, c.fields);
    if (c.code == 0) {
      EXPECT_TRUE(Success(a)) << c.name << " " << a.body;
    } else {
      ExpectRefused(a, c.code, c.name);
      EXPECT_EQ(Stored(), before) << c.name;
    }
  }
  const auto rows = server_.Db().Query(
      "SELECT question_id, text, malformed FROM question_reports ORDER BY question_id");
  // Five reports were accepted, two of them for question 1, which leaves one row each for
  // questions 1, 2, 3 and 101.
  ASSERT_EQ(rows.size(), 4u) << Json(rows).dump();
  // The bare flag stored no text; the later report put its text and kind into the same row.
  EXPECT_EQ(Json::parse(rows[0].dump()),
            Json::parse(R"({"question_id":1,"text":"typo","malformed":0})"));
  EXPECT_EQ(rows[1]["malformed"], 1);
  // A report without text keeps nulls in both columns, which sets it apart from a text report of
  // kind 0.
  EXPECT_EQ(Json::parse(rows[3].dump()),
            Json::parse(R"({"question_id":101,"text":null,"malformed":null})"));
}

}  // namespace
