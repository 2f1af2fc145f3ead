// The job quiz's questions answered with every kind of bad reply. The job's
// energy is spent by then: spoiled once, the same request is asked again and
// the quiz plays; spoiled for good, the error popup closes, the quiz closes
// back to the city and the totals shown are the server's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../jobs/BadReplyKinds.h"
#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/GameObject.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"

using namespace game;
using job_bad_replies::BadKind;

namespace {

constexpr const char* kQuiz =
    R"({"job": {"name": "City guide", "salary_per_item_float": 20, "max_salary": 200,)"
    R"( "min_success_salary_float": 120}, "questions": [{"id": 1, "question": "Q",)"
    R"( "alternatives": [{"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B",)"
    R"( "correct": 0}, {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D",)"
    R"( "correct": 0}]}]})";

class QuizBadReply : public job_bad_replies::BadReplyFixture<testing_support::GameTest>,
                     public ::testing::WithParamInterface<BadKind> {
 protected:
  void SetUp() override {
    BadReplyFixture::SetUp();
    ASSERT_FALSE(GiveLoggedInPlayer(1'700'000'000, 40).empty());
    menu_ = engine::GameObject::Create("CityMenu");
    CameraHandler::BuildRig();
    Answer(QuestionController::kQuestionsScript, kQuiz);
    CurrencyManager::Refresh(false);
    ASSERT_TRUE(RunUntil([] { return !CurrencyManager::Loading(); }));
  }
  static QuestionController* Quiz() { return QuestionController::Instance(); }

  // A held job's quiz opened, its questions answered `times` times in a row
  // with the kind (every time when not given).
  void DriveQuestions(const BadKind& kind, std::optional<int> times) {
    Inject(QuestionController::kQuestionsScript, kind, times);
    testing_support::PutJobLaunch({.jobId = "7",
                                   .userJobId = "55",
                                   .salaryPerItem = "20",
                                   .minSuccessSalary = "40",
                                   .level = "2"});
    Quiz()->Show();
  }

  engine::Ref<engine::GameObject> menu_;
};

using QuizSpoiledOnce = QuizBadReply;

TEST_P(QuizSpoiledOnce, TheSameRequestIsAskedAgainAndTheQuizPlays) {
  const BadKind& kind = GetParam();
  DriveQuestions(kind, OneAttempt(kind));
  ASSERT_TRUE(RunUntil([] { return Quiz()->started && Quiz()->mayClick; }, 20));
  EXPECT_TRUE(OneRequestId(QuestionController::kQuestionsScript, OneAttempt(kind) + 1));
  EXPECT_EQ(Popup(), nullptr) << "no error for questions that came";
}

INSTANTIATE_TEST_SUITE_P(Kinds, QuizSpoiledOnce, ::testing::ValuesIn(job_bad_replies::Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

using QuizSpoiled = QuizBadReply;

TEST_P(QuizSpoiled, NoQuestionsSaySoAndLeadBackToTheCity) {
  DriveQuestions(GetParam(), std::nullopt);
  ASSERT_NO_FATAL_FAILURE(AnswerErrorPopup(15));
  EXPECT_TRUE(LoggedError(QuestionController::kQuestionsScript));
  EXPECT_TRUE(RunUntil([] { return !QuestionController::IsShown(); }, 5)) << "the quiz stays";
  EXPECT_TRUE(menu_->activeSelf()) << "the city's menu is not back";
  EXPECT_FALSE(Quiz()->started);
  EXPECT_TRUE(OneRequestId(QuestionController::kQuestionsScript, 2));
  ExpectTotalsAsServer();
}

INSTANTIATE_TEST_SUITE_P(Kinds, QuizSpoiled, ::testing::ValuesIn(job_bad_replies::ReplyKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
