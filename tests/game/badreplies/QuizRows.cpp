// The quizzes' rows: a held job's questions (its energy is spent by then),
// and the street question's two steps, the question that takes energy and
// the answer that pays. Spoiled for good (a reply kind; the backend never
// ran the step), the error popup closes, the quiz or question closes with
// no pay shown and the totals are the server's. Then spoiled once, the same
// request (same request id) is asked again and the quiz goes on with no
// word.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../jobs/JobRowChecks.h"
#include "BadReplies.h"
#include "JobLaunch.h"
#include "backend/Bundles.h"
#include "backend/Reply.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIButton.h"
#include "game/city/CityController.h"
#include "game/common/CameraHandler.h"
#include "game/common/ParameterPassing.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/SimplePopupHandler.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using bad_replies::BadReply;
using bad_replies::BadReplyTest;
using Street = SingleQuestion2Controller;

namespace {

SimplePopupHandler* ErrorPopup() { return SimplePopupHandler::SimplePopupInstance(); }

// ---- the job quiz's questions ----

constexpr const char* kQuiz =
    R"({"job": {"name": "City guide", "salary_per_item_float": 20, "max_salary": 200,)"
    R"( "min_success_salary_float": 120}, "questions": [{"id": 1, "question": "Q",)"
    R"( "alternatives": [{"i": 1, "answer": "A", "correct": 1}, {"i": 2, "answer": "B",)"
    R"( "correct": 0}, {"i": 3, "answer": "C", "correct": 0}, {"i": 4, "answer": "D",)"
    R"( "correct": 0}]}]})";

QuestionController* Quiz() { return QuestionController::Instance(); }

// A held job's quiz opened, its questions answered `times` times in a row
// with the kind (every time when not given).
void OpenQuiz(BadReplyTest& test, const BadReply& kind, std::optional<int> times) {
  test.server().ClearReceived();
  test.Spoil(QuestionController::kQuestionsScript, kind, times);
  testing_support::PutJobLaunch({.jobId = "7",
                                 .userJobId = "55",
                                 .salaryPerItem = "20",
                                 .minSuccessSalary = "40",
                                 .level = "2"});
  Quiz()->Show();
}

BAD_REPLY_DRIVER(QuestionController::kQuestionsScript) {
  const char* script = QuestionController::kQuestionsScript;
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 40));
  engine::Ref<engine::GameObject> menu(engine::GameObject::Create("CityMenu"));
  CameraHandler::BuildRig();
  test.server().Handle(script, [](const backend::ScriptCall&) {
    return backend::Reply::Text(kQuiz, backend::kJsonType);
  });

  if (!kind.transport) {
    // Spoiled for good: told, and the quiz closes back to the city.
    OpenQuiz(test, kind, std::nullopt);
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(test.RunUntil([] { return !QuestionController::IsShown(); }, 5))
        << "the quiz stays";
    EXPECT_TRUE(menu->activeSelf()) << "the city's menu is not back";
    EXPECT_FALSE(Quiz()->started);
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    test.Heal();
    test.ExpectTotalsAsTheServers();
  }

  // Spoiled once: the same request asked again, and the quiz plays.
  const int attempts = job_rows::OneAttempt(kind);
  OpenQuiz(test, kind, attempts);
  ASSERT_TRUE(test.RunUntil([] { return Quiz()->started && Quiz()->mayClick; }, 20));
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_EQ(ErrorPopup(), nullptr) << "no error for questions that came";
}

// ---- the street question ----

constexpr int64_t kCity = 42;
constexpr const char* kQuestion =
    R"({"success": true, "code": 0, "data": {"question_id": 812, "question": "Which river?",)"
    R"( "salary": 35, "image_url": null, "correct_alternative": "Tiber",)"
    R"( "wrong_alternative1": "Seine", "wrong_alternative2": "Thames",)"
    R"( "wrong_alternative3": "Danube"}})";

// A sleeping city whose question cache holds one question, and a backend
// that asks it and credits a right answer's coins.
void StreetCity(BadReplyTest& test) {
  ASSERT_NO_FATAL_FAILURE(test.Give(100, 10, 50));
  CameraHandler::BuildRig();
  FirebaseManager::EnsureCreated();
  CurrencyManager::SetTrekvaleDay(30);
  CurrencyManager::Data().maxEnergy = 100;
  engine::GameObject* root = engine::GameObject::Create("CityRoot");
  engine::GameObject* city = engine::GameObject::Create("City", root->transform());
  city->SetActive(false);
  auto* controller = city->AddComponent<CityController>();
  controller->cityId = static_cast<int>(kCity);
  engine::InstanceSlot<CityController>() = controller;
  test.server().Handle(Street::kGetQuestionScript, [](const backend::ScriptCall&) {
    return backend::Reply::Text(kQuestion, backend::kJsonType);
  });
  test.server().Handle(Street::kAnsweredScript, [](const backend::ScriptCall& call) {
    const bool right = call.Field("c").value_or("0") == "1";
    const std::string coins = right ? call.Field("coins").value_or("0") : "0";
    return backend::Reply::Text(R"({"success": true, "code": 0, "data": {"coins": )" + coins + "}}",
                                backend::kJsonType);
  });
}

Street* Shown() { return engine::FindObjectOfType<Street>(); }

void OpenStreet(BadReplyTest& test) {
  test.RunFor(0.5);  // the stack drops a popup opened right after another
  CityController::LocationQuestions().reset();
  engine::PlayerPrefs::SetString(CityController::kLocationQuestionsPrefix + std::to_string(kCity),
                                 "{\"812\": 2}");
  ParameterPassing::ClearResults();
  ParameterPassing::PutParameter("single_question", "1");
  ParameterPassing::PutParameter("city_id", std::to_string(kCity));
  ParameterPassing::PutParameter("key_question", "0");
  PopupsManager::Instance()->ShowPopup(Street::kTemplateName, true, false, false, false, true,
                                       true);
  test.Frames(1);
}

bool Started(BadReplyTest& test) {
  return test.RunUntil([] { return Shown() && Shown()->QuestionStarted; }, 10);
}

void AnswerRight() {
  for (auto& a : Shown()->Answers)
    if (a->IsCorrect) a->GetComponent<engine::UIButton>()->Click();
}

size_t PaidResults() {
  return ParameterPassing::GetResultBundle().value_or(Bundle{}).count(Street::kEarnedCashResult);
}

BAD_REPLY_DRIVER(Street::kGetQuestionScript) {
  const char* script = Street::kGetQuestionScript;
  ASSERT_NO_FATAL_FAILURE(StreetCity(test));

  if (!kind.transport) {
    // Spoiled for good: told, the question closes, its energy is the server's.
    test.server().ClearReceived();
    test.Spoil(script, kind, std::nullopt);
    OpenStreet(test);
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(test.RunUntil([] { return Shown() == nullptr; }, 5));
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    EXPECT_EQ(PaidResults(), 0u);
    test.Heal();
    test.ExpectTotalsAsTheServers();
  }

  // Spoiled once: the same request asked again, and the question goes on.
  const int attempts = job_rows::OneAttempt(kind);
  test.server().ClearReceived();
  test.Spoil(script, kind, attempts);
  OpenStreet(test);
  ASSERT_TRUE(Started(test));
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  AnswerRight();
  ASSERT_TRUE(test.RunUntil([] { return Shown() == nullptr; }, 15));
  EXPECT_EQ(ErrorPopup(), nullptr) << "no error for a question that came";
  EXPECT_EQ(ParameterPassing::GetResultBundle().value_or(Bundle{})[Street::kEarnedCashResult],
            "35");
}

BAD_REPLY_DRIVER(Street::kAnsweredScript) {
  const char* script = Street::kAnsweredScript;
  ASSERT_NO_FATAL_FAILURE(StreetCity(test));

  if (!kind.transport) {
    // Spoiled for good: told, the question closes, and no pay is shown.
    OpenStreet(test);
    ASSERT_TRUE(Started(test));
    test.server().ClearReceived();
    test.Spoil(script, kind, std::nullopt);
    AnswerRight();
    ASSERT_TRUE(job_rows::AnswerErrorPopup(test, 15));
    EXPECT_TRUE(job_rows::LoggedError(test, script));
    EXPECT_TRUE(test.RunUntil([] { return Shown() == nullptr; }, 5));
    EXPECT_TRUE(job_rows::OneRequestId(test, script, 2));
    EXPECT_EQ(PaidResults(), 0u);
    test.Heal();
    test.ExpectTotalsAsTheServers();
  }

  // Spoiled once: the same request asked again records the answer and pays.
  const int attempts = job_rows::OneAttempt(kind);
  OpenStreet(test);
  ASSERT_TRUE(Started(test));
  test.server().ClearReceived();
  test.Spoil(script, kind, attempts);
  AnswerRight();
  ASSERT_TRUE(test.RunUntil([] { return Shown() == nullptr; }, 15));
  EXPECT_TRUE(job_rows::OneRequestId(test, script, attempts + 1));
  EXPECT_EQ(ErrorPopup(), nullptr) << "no error for an answer that was recorded";
  EXPECT_EQ(ParameterPassing::GetResultBundle().value_or(Bundle{})[Street::kEarnedCashResult],
            "35");
}

}  // namespace
