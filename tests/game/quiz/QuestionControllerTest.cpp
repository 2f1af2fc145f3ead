// The job quiz: its request from the job keys, the reading of its reply,
// the pay per right answer up to the job's full salary, the job's result
// and the refresh of the city at the end, and its way out without a result
// when the job or the questions are missing.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "backend/Fault.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/EnergyProgressCircle.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/quiz/QuestionController.h"
#include "game/startup/ParameterPassing.h"

using namespace game;
using engine::GameObject;

namespace {

// Four questions; the right answer is in the slot of the same number, its
// flag sent in each of the styles the backend uses.
constexpr const char* kQuiz = R"({
  "job": {"name": "City guide", "salary_per_item_float": 20.7, "max_salary": 50,
          "min_success_salary_float": 40},
  "questions": [
    {"id": "11", "question": "First?", "alternatives": [
      {"i": 1, "answer": "a", "correct": "1"}, {"i": 2, "answer": "b", "correct": "0"},
      {"i": 3, "answer": "c", "correct": 0}, {"i": 4, "answer": "d", "correct": false}]},
    {"id": 12, "question": "Second?", "alternatives": [
      {"i": 1, "answer": "a", "correct": 0}, {"i": 2, "answer": "b", "correct": true},
      {"i": 3, "answer": "c", "correct": 0}, {"i": 4, "answer": "d", "correct": 0}]},
    {"id": 13, "question": "Third?", "image_url": "", "alternatives": [
      {"i": 1, "answer": "a", "correct": 0}, {"i": 2, "answer": "b", "correct": 0},
      {"i": 3, "answer": "c", "correct": 2}, {"i": 4, "answer": "d", "correct": 0}]},
    {"id": 14, "question": "Fourth?", "alternatives": [
      {"i": 1, "answer": "a", "correct": 0}, {"i": 2, "answer": "b", "correct": 0},
      {"i": 3, "answer": "c", "correct": 0}, {"i": 4, "answer": "d", "correct": 1}]}]})";

class QuestionControllerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    menu_ = GameObject::Create("CityMenu");
  }
  static void PutJob(const std::string& jobId = "7") {
    ParameterPassing::PutParameter("job_id", jobId);
    ParameterPassing::PutParameter("user_job_id", "55");
    ParameterPassing::PutParameter("salary_per_item", "20");
    ParameterPassing::PutParameter("min_success_salary", "40");
    ParameterPassing::PutParameter("job_level", "2");
  }
  static QuestionController* Quiz() { return QuestionController::Instance(); }
  // Waits for the first question on screen.
  bool Started() {
    return RunUntil([] { return Quiz()->started && Quiz()->mayClick; }, 10);
  }
  // Taps the answer in that slot (1 to 4) and waits for what follows.
  void Tap(int slot) {
    GameObject::Find("Answer" + std::to_string(slot))->SendMessage("Clicked");
    RunFor(QuestionController::kNextQuestionSeconds + 0.1);
  }
  static std::string Result(const char* key) {
    const auto bundle = ParameterPassing::GetResultBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }
  static std::string Param(const char* key) {
    const auto bundle = ParameterPassing::GetParameterBundle();
    if (!bundle) return "<none>";
    const auto it = bundle->find(key);
    return it == bundle->end() ? "<none>" : it->second;
  }

  GameObject* menu_ = nullptr;
};

TEST_F(QuestionControllerTest, AQuizPaysPerRightAnswerUpToTheFullSalaryAndWritesTheJobsResult) {
  Answer(QuestionController::kQuestionsScript, kQuiz);
  JobsManager::Init(1);
  PutJob();
  Quiz()->Show();
  EXPECT_TRUE(QuestionController::IsShown());
  EXPECT_FALSE(menu_->activeSelf());
  // The job keys are taken for this quiz only.
  EXPECT_EQ(Param("job_id"), "<none>");
  EXPECT_EQ(Param("user_job_id"), "<none>");
  ASSERT_TRUE(Started());
  const auto call = Calls(QuestionController::kQuestionsScript).at(0);
  EXPECT_EQ(call.Field("i"), "7");
  EXPECT_EQ(call.Field("q_count"), "10");
  EXPECT_EQ(Quiz()->nameText->text, "City guide");
  EXPECT_EQ(Quiz()->SalaryPerItem, 20);
  EXPECT_EQ(Quiz()->questionText->text, "First?");

  // A second tap on the same question counts nothing.
  GameObject::Find("Answer1")->SendMessage("Clicked");
  GameObject::Find("Answer1")->SendMessage("Clicked");
  RunFor(QuestionController::kNextQuestionSeconds + 0.1);
  EXPECT_EQ(Quiz()->currentCash, 20);
  EXPECT_EQ(Quiz()->questionText->text, "Second?");
  Tap(2);
  EXPECT_EQ(Quiz()->currentCash, 40);
  Tap(3);
  // 60 is more than the job pays in all.
  EXPECT_EQ(Quiz()->currentCash, 50);
  EXPECT_EQ(Result("post_job"), "<none>");
  Tap(1);

  EXPECT_FALSE(QuestionController::IsShown());
  EXPECT_TRUE(menu_->activeSelf());
  const struct {
    const char* key;
    const char* value;
  } results[] = {{"post_job", "1"},         {"job_id", "7"},          {"earned_cash", "50"},
                 {"received_diploma", "1"}, {"correct_answers", "3"}, {"user_job_id", "55"}};
  for (const auto& r : results) EXPECT_EQ(Result(r.key), r.value) << r.key;
  // The city is told: the energy gauge waits, the totals and held jobs
  // are asked for again.
  EXPECT_TRUE(EnergyProgressCircle::WaitForPopups());
  EXPECT_TRUE(RunUntil(
      [&] {
        return Posted(CurrencyManager::kUserCurrencyScript) && Posted(JobsManager::kUserJobsScript);
      },
      10));
}

TEST_F(QuestionControllerTest, TheDiplomaIsWonWhenTheEarningsReachTheSuccessSalary) {
  const struct {
    int right;
    const char* diploma;
  } cases[] = {{1, "0"}, {2, "1"}};
  Answer(QuestionController::kQuestionsScript, kQuiz);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    ParameterPassing::ClearResults();
    PutJob();
    Quiz()->Show();
    ASSERT_TRUE(Started());
    for (int q = 1; q <= 4; ++q) Tap(q <= c.right ? q : (q % 4) + 1);
    ASSERT_FALSE(QuestionController::IsShown());
    EXPECT_EQ(Result("earned_cash"), std::to_string(20 * c.right));
    EXPECT_EQ(Result("received_diploma"), c.diploma);
  }
}

TEST_F(QuestionControllerTest, AFailedOrUnusableReplyClosesTheQuizWithoutAResult) {
  struct Case {
    const char* name;
    std::optional<backend::Fault> fault;
    const char* body;
  } cases[] = {
      {"no reply", backend::Fault::HttpError(), ""},
      {"not json", backend::Fault::MalformedBody(), ""},
      {"no job block", std::nullopt, R"({"questions": [{"id": 1, "alternatives": [{"i": 1}]}]})"},
      {"no questions", std::nullopt, R"({"job": {"max_salary": 100}, "questions": []})"},
      {"questions not a list", std::nullopt, R"({"job": {"max_salary": 100}, "questions": 3})"},
      {"no alternatives", std::nullopt,
       R"({"job": {"max_salary": 100}, "questions": [{"id": 1, "question": "Q"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().ClearFaults();
    if (c.fault)
      server().InjectFault(QuestionController::kQuestionsScript, *c.fault);
    else
      Answer(QuestionController::kQuestionsScript, c.body);
    ParameterPassing::PutResult("stale", "1");
    PutJob();
    Quiz()->Show();
    ASSERT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 10));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, QuestionController::kNoQuestionsLog));
    EXPECT_EQ(ParameterPassing::GetResultBundle().value_or(Bundle{}).count("stale"), 0u);
    EXPECT_EQ(Result("post_job"), "<none>");
    EXPECT_TRUE(menu_->activeSelf());
    RunFor(1.5);
    EXPECT_FALSE(Quiz()->started);
  }
}

TEST_F(QuestionControllerTest, AQuizWithoutAJobIdClosesBeforeAnyRequest) {
  for (const char* jobId : {"0", "abc", ""}) {
    SCOPED_TRACE(jobId);
    PutJob(jobId);
    Quiz()->Show();
    EXPECT_FALSE(QuestionController::IsShown());
    EXPECT_EQ(Param("job_id"), "<none>");
    EXPECT_EQ(Param("user_job_id"), "<none>");
  }
  ParameterPassing::ClearParameter("job_id");
  Quiz()->Show();
  EXPECT_FALSE(QuestionController::IsShown());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, QuestionController::kMissingParametersLog));
  Frames(10);
  EXPECT_FALSE(Posted(QuestionController::kQuestionsScript));
}

TEST(QuestionRecordTest, AnswerFlagsAndPicturesReadInEveryStyleTheBackendSends) {
  const struct {
    const char* correct;
    bool right;
  } flags[] = {{R"("0")", false}, {"0", false}, {"false", false}, {R"("1")", true},
               {"1", true},       {"2", true},  {"true", true}};
  for (const auto& f : flags) {
    const auto q = Question::Read(Json::parse(
        std::string(R"({"id": "9", "alternatives": [{"i": "3", "answer": "x", "correct": )") +
        f.correct + "}]}"));
    ASSERT_TRUE(q.has_value()) << f.correct;
    ASSERT_EQ(q->answers.size(), 1u);
    EXPECT_EQ(q->answers[0].correct, f.right) << f.correct;
    EXPECT_EQ(q->answers[0].index, 3);
    EXPECT_EQ(q->id, 9);
  }
  for (const char* picture : {R"("image_url": "",)", ""}) {
    const auto q =
        Question::Read(Json::parse(std::string("{") + picture + R"("alternatives": []})"));
    ASSERT_TRUE(q.has_value());
    EXPECT_FALSE(q->imageUrl.has_value()) << picture;
  }
  EXPECT_TRUE(Question::Read(Json::parse(R"({"image_url": "p.png", "alternatives": []})"))
                  ->imageUrl.has_value());
  EXPECT_FALSE(Question::Read(Json::parse(R"({"alternatives": 1})")).has_value());
  EXPECT_FALSE(Question::Read(Json::parse("[1]")).has_value());
}

}  // namespace
