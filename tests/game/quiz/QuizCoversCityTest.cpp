// A quiz shown over a city takes the taps aimed at the city's places: as on
// a phone, a tap reaches only what is drawn on top.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/jobs/JobsManager.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/PopupsManager.h"

using namespace game;

namespace {

constexpr const char* kCity = "Lisbon";
constexpr int64_t kCityId = 1;

// One question is enough, since the test never answers it and only checks that the quiz stays on
// it.
constexpr const char* kQuiz = R"({"job": {"name": "City guide", "salary_per_item_float": 12.9,
    "max_salary": 100, "min_success_salary_float": 40}, "questions": [{"id": "1",
    "question": "Q?", "alternatives": [{"i": "1", "answer": "A", "correct": "1"},
    {"i": "2", "answer": "B", "correct": "0"}, {"i": "3", "answer": "C", "correct": "0"},
    {"i": "4", "answer": "D", "correct": "0"}]}]})";

class QuizCoversCityTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GiveDevice();
    // The builder has to be registered under the name before LoadScene asks for that name; kCity
    // serves as both the key and the city built.
    engine::SceneManager::Register(kCity, [](engine::Scene&) { CityScene::Build(kCity, kCityId); });
    engine::SceneManager::LoadScene(kCity);
    Frames(2);
    ASSERT_NE(CityController::Instance(), nullptr);
    Player::Data().timeStatus = DayTime::Day;
    // No place opens by itself on the render.
    CityController::FromSplash() = true;
    PinPointManager::Init(kCityId, CurrencyManager::Instance());
    Frames(2);
    ASSERT_NE(JobsManager::Instance(), nullptr);
    // A single job gives a single place to aim at. Its user_job_id, 72, differs from its job_id,
    // 1, so the test can tell which of the two a tap selects.
    JobsManager::Instance()->RenderJobs(
        Json::parse(R"([{"user_job_id": 72, "job_id": 1, "job_type": "QUIZ"}])"));
    RunFor(1);
  }
  // Gives the first live entry, or null when there is none. Hit and TapPlace use the result
  // unchecked, so a test must assert it first.
  PinPointScript* Place() {
    for (auto& p : JobsManager::Instance()->VisiblePinPoints)
      if (p) return p.get();
    return nullptr;
  }
  // What a tap on the middle of the place hits first.
  engine::GameObject* Hit() {
    // The physics query takes the world position as it is, while TapPlace has to convert the same
    // position to screen coordinates for the input.
    const engine::Vector3 at = Place()->transform()->position();
    engine::Collider2D* c = engine::Physics2D::OverlapPoint({at.x, at.y});
    return c ? c->gameObject() : nullptr;
  }
  // Taps the middle of the place through the city's camera; the job the
  // tap selected, if any.
  std::optional<std::string> TapPlace() {
    // A selection left by an earlier tap would otherwise be read as this one's: the test's first
    // tap leaves "72", and the second must report nothing.
    ParameterPassing::ClearParameter(PinPointScript::kSelectUserJobIdKey);
    const engine::Vector3 at =
        engine::Camera::main()->WorldToScreenPoint(Place()->transform()->position());
    world().input().PointerDown({at.x, at.y});
    world().input().PointerUp({at.x, at.y});
    Frames(3);
    const auto bundle = ParameterPassing::GetParameterBundle();
    // No bundle at all and a bundle without the key both mean that the tap selected no job.
    if (!bundle) return std::nullopt;
    const auto it = bundle->find(PinPointScript::kSelectUserJobIdKey);
    if (it == bundle->end()) return std::nullopt;
    return it->second;
  }
};

TEST_F(QuizCoversCityTest, APlaceUnderTheQuizGetsNoTapAndTheQuizRunsOn) {
  ASSERT_NE(Place(), nullptr);
  // Uncovered, the place is what a tap there hits.
  EXPECT_EQ(Hit(), Place()->gameObject());
  EXPECT_EQ(TapPlace(), "72");
  RunFor(1);
  // Anything the tap opened is closed, so that the place is on top again and a later change in
  // what Hit finds comes from the quiz.
  if (PopupsManager* popups = PopupsManager::Existing()) popups->CloseAllPopups();
  RunFor(1);
  ASSERT_EQ(Hit(), Place()->gameObject());

  // The reply has to be in place before Show, which leads to the request for the questions.
  Answer(QuestionController::kQuestionsScript, kQuiz);
  testing_support::PutJobLaunch({.jobId = "7",
                                 .userJobId = "55",
                                 .salaryPerItem = "20",
                                 .minSuccessSalary = "40",
                                 .level = "2"});
  QuestionController* quiz = QuestionController::Instance();
  quiz->Show();
  // Waiting for mayClick matters: before it, an unchanged question could just mean that the quiz
  // was not taking clicks yet.
  ASSERT_TRUE(RunUntil([quiz] { return quiz->started && quiz->mayClick; }, 15));
  ASSERT_NE(Hit(), nullptr);
  EXPECT_TRUE(Hit()->transform()->IsChildOf(quiz->transform())) << Hit()->name();
  // Read before the tap, to show afterwards that the tap did not move the quiz on either.
  const int question = quiz->currentQuestionNumber;
  EXPECT_EQ(TapPlace(), std::nullopt);
  EXPECT_TRUE(QuestionController::IsShown());
  EXPECT_EQ(quiz->currentQuestionNumber, question);
}

}  // namespace
