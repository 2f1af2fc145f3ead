// The quiz's questions on the server: who may be asked what, the reply the
// quiz reads, the souvenir quiz's one ticket and the city-diploma run.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ScriptTest.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"

namespace {

using backend::AccountScripts;
using backend::Fields;
using backend::JobScripts;
using backend::RewardScripts;
using Json = nlohmann::json;
using raw_post::Answer;
using raw_post::Code;
using raw_post::Success;

// 2024-03-04 10:00:00 UTC.
constexpr std::int64_t kStart = 1709546400;
constexpr std::int64_t kStartEnergy = 40;

// The start city's seeded quiz jobs the player holds from the start.
constexpr std::int64_t kForum = 5;       // ten questions
constexpr std::int64_t kPizza = 6;       // a mini game
constexpr std::int64_t kFountain = 15;   // ten questions, one with a picture
constexpr std::int64_t kTrattoria = 16;  // seven questions and a salary table
constexpr std::int64_t kMuseum = 8;      // offered as today's culture job, not held
constexpr std::int64_t kEventJob = 1;    // the running event's quiz, in another city

class QuizScriptsTest : public raw_post::ScriptTest {
 protected:
  QuizScriptsTest() : ScriptTest(kStart) {}

  std::string Player(const std::string& key = "device-A") {
    std::string uid = NewDevice(key);
    const Answer a = Call("login_quickstart.php", uid, {{"sc", "1"}, {"start_city", "6"}});
    EXPECT_TRUE(Success(a)) << a.body;
    const Answer held = Call(JobScripts::kUserJobsScript, uid, {{"c", "6"}});
    EXPECT_TRUE(Success(held)) << held.body;
    for (const auto& job : held.json["data"]["jobs"])
      userJobs_[uid][job["job_id"].get<std::int64_t>()] = job["user_job_id"].get<std::int64_t>();
    return uid;
  }
  // Starts a held job.
  void Start(const std::string& uid, std::int64_t job) {
    server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?",
                         {kStartEnergy, AccountOf(uid)});
    const Answer a =
        Call(JobScripts::kStartJobScript, uid, {{"j", std::to_string(userJobs_.at(uid).at(job))}});
    ASSERT_TRUE(Success(a)) << a.body;
  }
  // Marks his latest start as a souvenir's, as the souvenir scripts open it.
  void MarkSouvenir(const std::string& uid) {
    ASSERT_EQ(
        server_.Db().Execute("UPDATE job_starts SET souvenir_id = 1 WHERE id = "
                             "(SELECT MAX(id) FROM job_starts WHERE account_id = ? AND state = 0)",
                             {AccountOf(uid)}),
        1);
  }
  // The quiz's request; "q_count" left out when count is null, as the
  // souvenir and event quizzes send it.
  Answer Questions(const std::string& uid, std::int64_t job, const char* count = "10",
                   Fields more = {}) {
    more.emplace_back("i", std::to_string(job));
    if (count) more.emplace_back("q_count", count);
    return Call(JobScripts::kJobQuestionsScript, uid, more);
  }
  std::int64_t TicketCredit(const std::string& uid) {
    return RewardScripts::CreditLeft(server_.Db(), AccountOf(uid), RewardScripts::kCreditTickets);
  }
  Answer AddTicket(const std::string& uid) {
    return Call(RewardScripts::kAddTicketsScript, uid, {{"t", "1"}});
  }
  std::string Stored() {
    std::string out;
    for (const char* table : {"job_starts", "user_jobs", "credits", "souvenir_quiz_tickets",
                              "ticket_wallets", "category_day_jobs"})
      out += Json(server_.Db().Query(std::string("SELECT * FROM ") + table)).dump();
    return out;
  }

  std::map<std::string, std::map<std::int64_t, std::int64_t>> userJobs_;
};

// Four texts, one of them right, each with its own "i".
void ExpectAQuizQuestion(const Json& q) {
  SCOPED_TRACE(q.dump());
  EXPECT_TRUE(q["id"].is_number_integer());
  EXPECT_FALSE(q["question"].get<std::string>().empty());
  ASSERT_EQ(q["alternatives"].size(), 4u);
  int right = 0;
  std::set<std::int64_t> is;
  for (const auto& alt : q["alternatives"]) {
    is.insert(alt["i"].get<std::int64_t>());
    EXPECT_FALSE(alt["answer"].get<std::string>().empty());
    right += alt["correct"].get<int>();
  }
  EXPECT_EQ(right, 1);
  EXPECT_EQ(is.size(), 4u);
}

TEST_F(QuizScriptsTest, AQuizIsServedForAQuizJobHeHoldsWithACountOfOneToTwenty) {
  const std::string uid = Player();
  const Answer offered = Call(JobScripts::kJobInCategoryScript, uid, {{"c", "3"}});
  ASSERT_EQ(offered.json["data"]["id"], kMuseum) << offered.body;
  struct Case {
    std::int64_t job;
    const char* count;
    int code;            // -1: served
    std::size_t served;  // questions when served
  };
  const Case cases[] = {
      {kForum, "10", -1, 10},
      {kForum, "1", -1, 1},
      {kForum, "20", -1, 10},
      {kTrattoria, "10", -1, 7},
      {kFountain, "4", -1, 4},
      {kMuseum, "10", JobScripts::kCodeNotOffered, 0},
      {kEventJob, "10", JobScripts::kCodeNotOffered, 0},
      {999, "10", JobScripts::kCodeNotOffered, 0},
      {kPizza, "10", JobScripts::kCodeNotOffered, 0},
      {kForum, "0", AccountScripts::kCodeBadFields, 0},
      {kForum, "21", AccountScripts::kCodeBadFields, 0},
      {kForum, "-1", AccountScripts::kCodeBadFields, 0},
      {kForum, "ten", AccountScripts::kCodeBadFields, 0},
      {kForum, "", AccountScripts::kCodeBadFields, 0},
      {0, "10", AccountScripts::kCodeBadFields, 0},
  };
  for (const auto& c : cases) {
    const std::string what = "job " + std::to_string(c.job) + ", q_count '" + c.count + "'";
    SCOPED_TRACE(what);
    const std::string before = Stored();
    const Answer a = Questions(uid, c.job, c.count);
    if (c.code >= 0) {
      ExpectRefused(a, c.code, what);
      EXPECT_FALSE(a.json.contains("questions"));
      EXPECT_EQ(Stored(), before);
      continue;
    }
    ASSERT_TRUE(a.json.is_object()) << a.body;
    const Json& list = a.json["questions"];
    ASSERT_EQ(list.size(), c.served);
    std::set<std::int64_t> ids;
    for (const auto& q : list) {
      ExpectAQuizQuestion(q);
      ids.insert(q["id"].get<std::int64_t>());
    }
    EXPECT_EQ(ids.size(), c.served);
    for (const char* key : {"name", "salary_per_item_float", "min_success_salary_float"})
      EXPECT_TRUE(a.json["job"].contains(key)) << key;
    EXPECT_TRUE(a.json["job"]["max_salary"].is_number_integer());
  }
  // Without "i" there is no quiz; a stranger gets none either.
  ExpectRefused(Call(JobScripts::kJobQuestionsScript, uid, {{"q_count", "10"}}),
                AccountScripts::kCodeBadFields, "no job");
  ExpectRefused(Call(JobScripts::kJobQuestionsScript, "987654", {{"i", "5"}, {"q_count", "10"}}),
                AccountScripts::kCodeBadSession, "a stranger");
}

TEST_F(QuizScriptsTest, TheReplyCarriesItsPictureWholeAndTheSalaryTableInTheJobsOwnOrder) {
  const std::string uid = Player();
  const Answer fountain = Questions(uid, kFountain);
  ASSERT_EQ(fountain.json["questions"].size(), 10u) << fountain.body;
  std::vector<std::string> pictures;
  for (const auto& q : fountain.json["questions"])
    if (q.contains("image_url")) pictures.push_back(q["image_url"]);
  // One picture question, under an address the client can load as it is;
  // text questions carry none.
  EXPECT_EQ(pictures, std::vector<std::string>{server_.BaseUrl() + "images/photo.jpg"});
  EXPECT_FALSE(fountain.json.contains("question_job_salary"));

  // Read in reply order: the keys as the job lists them, one out of order,
  // and the factors rising in that order.
  const Answer trattoria = Questions(uid, kTrattoria);
  const auto ordered = nlohmann::ordered_json::parse(trattoria.body);
  ASSERT_TRUE(ordered.contains("question_job_salary")) << trattoria.body;
  std::vector<std::string> keys;
  std::vector<double> factors;
  for (const auto& [key, value] : ordered["question_job_salary"].items()) {
    keys.push_back(key);
    factors.push_back(value.is_string() ? std::stod(value.get<std::string>())
                                        : value.get<double>());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "4", "3", "5", "6", "7"}));
  ASSERT_EQ(factors.size(), 7u);
  for (std::size_t k = 1; k < factors.size(); ++k) EXPECT_LT(factors[k - 1], factors[k]) << k;
  EXPECT_DOUBLE_EQ(factors.back(), 1.0);
  EXPECT_EQ(ordered["job"], nlohmann::ordered_json::parse(
                                R"({"name": "Trattoria host", "salary_per_item_float": 10.0,
                "min_success_salary_float": 42.0, "max_salary": 70})"));
}

TEST_F(QuizScriptsTest, ASouvenirQuizRecordsItsOneTicketOncePerStart) {
  const std::string uid = Player();
  // Held but not started: served, and nothing to pay a ticket for.
  ASSERT_EQ(Questions(uid, kForum, nullptr).json["questions"].size(), 10u);
  EXPECT_EQ(TicketCredit(uid), 0);

  // A job's own start is no souvenir quiz, however its quiz is asked for:
  // alternating held jobs, or a start of the job he applied for, asked
  // without a count, records nothing to claim.
  ASSERT_EQ(Call(JobScripts::kJobInCategoryScript, uid, {{"c", "3"}}).json["data"]["id"], kMuseum);
  const struct {
    std::int64_t job;
    bool applied;  // started by applying for it, not as a held job
  } jobStarts[] = {{kForum, false}, {kFountain, false}, {kForum, false}, {kMuseum, true}};
  for (const auto& c : jobStarts) {
    SCOPED_TRACE("job " + std::to_string(c.job));
    if (c.applied) {
      server_.Db().Execute("UPDATE accounts SET energy = ? WHERE id = ?",
                           {kStartEnergy, AccountOf(uid)});
      ASSERT_TRUE(
          Success(Call(JobScripts::kApplyAndStartScript, uid, {{"j", std::to_string(c.job)}})));
    } else {
      Start(uid, c.job);
    }
    ASSERT_FALSE(Questions(uid, c.job, nullptr).json["questions"].empty());
    ASSERT_TRUE(Questions(uid, c.job, "10").json.contains("questions"));
    EXPECT_EQ(TicketCredit(uid), 0);
    const std::string before = Stored();
    ExpectRefused(AddTicket(uid), RewardScripts::kCodeNoCredit, "a job's own start");
    EXPECT_EQ(Stored(), before);
  }

  // A souvenir's start: its first serving, retried under the same request
  // id, records one ticket, once.
  Start(uid, kForum);
  MarkSouvenir(uid);
  const Answer first = Questions(uid, kForum, nullptr, {{"rid", "5e1"}});
  ASSERT_EQ(first.json["questions"].size(), 10u);
  EXPECT_EQ(TicketCredit(uid), 1);
  const std::string served = Stored();
  EXPECT_EQ(Questions(uid, kForum, nullptr, {{"rid", "5e1"}}).body, first.body);
  EXPECT_EQ(Stored(), served);
  // Asked for again without one, it is still the same quiz's one ticket.
  ASSERT_EQ(Questions(uid, kForum, nullptr).json["questions"].size(), 10u);
  EXPECT_EQ(TicketCredit(uid), 1);
  EXPECT_EQ(server_.Db().Query("SELECT start_id FROM souvenir_quiz_tickets").size(), 1u);
  EXPECT_TRUE(Success(AddTicket(uid)));
  ExpectRefused(AddTicket(uid), RewardScripts::kCodeNoCredit, "the same quiz's ticket again");

  // Asked for with a count, even a souvenir's start is a job quiz.
  Start(uid, kFountain);
  MarkSouvenir(uid);
  ASSERT_TRUE(Questions(uid, kFountain, "10").json.contains("questions"));
  ExpectRefused(AddTicket(uid), RewardScripts::kCodeNoCredit, "a job quiz");

  // A new start is a new souvenir quiz; one left unclaimed does not pile up.
  for (const std::int64_t job : {kTrattoria, kFountain}) {
    Start(uid, job);
    MarkSouvenir(uid);
    ASSERT_TRUE(Questions(uid, job, nullptr).json.contains("questions"));
  }
  EXPECT_EQ(TicketCredit(uid), 1);

  // Another player's souvenir quiz pays him nothing.
  const std::string other = Player("device-B");
  ExpectRefused(AddTicket(other), RewardScripts::kCodeNoCredit, "another player");
  const Json currency = Call(RewardScripts::kUserCurrencyScript, uid, {{"tbe", "0"}}).json["data"];
  EXPECT_EQ(currency["tickets"], RewardScripts::kStartTickets + 1);
}

TEST_F(QuizScriptsTest, ARunningEventsQuizIsServedWithoutATicketAndOnlyWhileItRuns) {
  const std::string uid = Player();
  // Its job is in another city and not his: only the event's form of the
  // request, with no count, is served.
  const Answer a = Questions(uid, kEventJob, nullptr);
  ASSERT_TRUE(a.json.contains("questions")) << a.body;
  EXPECT_FALSE(a.json["questions"].empty());
  EXPECT_EQ(TicketCredit(uid), 0);
  ExpectRefused(Questions(uid, kEventJob, "10"), JobScripts::kCodeNotOffered, "as a job quiz");
  now_ = server_.Db()
             .Query("SELECT MAX(ends_at) AS t FROM city_events")
             .at(0)["t"]
             .get<std::int64_t>();
  ExpectRefused(Questions(uid, kEventJob, nullptr), JobScripts::kCodeNotOffered, "ended");
}

TEST_F(QuizScriptsTest, TheCityDiplomaAsksTheQuizQuestionsOfHisCityInAnOrderOfEachRun) {
  const std::string uid = Player();
  const Answer a = Call(JobScripts::kCityDiplomaQuestionsScript, uid);
  ASSERT_TRUE(Success(a)) << a.body;
  EXPECT_EQ(Code(a), 0);
  const Json& data = a.json["data"];
  std::set<std::int64_t> rome;
  for (const auto& row :
       server_.Db().Query("SELECT q.id AS id FROM questions q JOIN jobs j ON j.id = q.job_id "
                          "WHERE j.city_id = 6 AND j.kind = 'quiz'"))
    rome.insert(row["id"].get<std::int64_t>());
  ASSERT_GT(rome.size(), static_cast<std::size_t>(JobScripts::kCityDiplomaQuestions));
  ASSERT_EQ(data.size(), static_cast<std::size_t>(JobScripts::kCityDiplomaQuestions));
  std::set<std::int64_t> ids;
  for (const auto& q : data) {
    ExpectAQuizQuestion(q);
    ids.insert(q["id"].get<std::int64_t>());
    EXPECT_EQ(rome.count(q["id"].get<std::int64_t>()), 1u) << q.dump();
  }
  EXPECT_EQ(ids.size(), data.size());
  now_ += 60;
  EXPECT_NE(Call(JobScripts::kCityDiplomaQuestionsScript, uid).json["data"], data);

  const std::string unregistered = NewDevice("device-new");
  ExpectRefused(Call(JobScripts::kCityDiplomaQuestionsScript, unregistered),
                AccountScripts::kCodeNotRegistered, "unregistered");
  ExpectRefused(Call(JobScripts::kCityDiplomaQuestionsScript, "987654"),
                AccountScripts::kCodeBadSession, "a stranger");
}

}  // namespace
