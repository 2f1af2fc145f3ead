// The quiz fits the view it is seen through: on a phone held upright, a
// taller one, a tablet and a phone turned on its side, every control it
// takes a tap on (the four answers, the three boosters, the report flag)
// lies inside the view and is the first thing a tap on its middle hits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTest.h"
#include "JobLaunch.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuizBoosters.h"
#include "game/quiz/ReportQuestion.h"

using namespace game;

namespace {

constexpr const char* kCity = "Lisbon";
constexpr int64_t kCityId = 1;

constexpr const char* kQuiz = R"({"job": {"name": "City guide", "salary_per_item_float": 10,
    "max_salary": 100, "min_success_salary_float": 40}, "questions": [{"id": "1",
    "question": "Q?", "alternatives": [{"i": "1", "answer": "A", "correct": "1"},
    {"i": "2", "answer": "B", "correct": "0"}, {"i": "3", "answer": "C", "correct": "0"},
    {"i": "4", "answer": "D", "correct": "0"}]}]})";

struct View {
  const char* name;
  int width;
  int height;
};

class QuizLayoutTest : public testing_support::GameTest, public testing::WithParamInterface<View> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    world().device().screenWidth = GetParam().width;
    world().device().screenHeight = GetParam().height;
    GiveDevice();
    engine::SceneManager::Register(kCity, [](engine::Scene&) { CityScene::Build(kCity, kCityId); });
    engine::SceneManager::LoadScene(kCity);
    Frames(2);
    ASSERT_NE(CityController::Instance(), nullptr);
    // Past the day every booster opens on.
    CurrencyManager::SetTrekvaleDay(30);
  }
};

TEST_P(QuizLayoutTest, EveryControlOfAQuestionIsInTheViewAndUncovered) {
  Answer(QuestionController::kQuestionsScript, kQuiz);
  testing_support::PutJobLaunch(
      {.jobId = "7", .userJobId = "55", .salaryPerItem = "10", .minSuccessSalary = "40"});
  QuestionController* quiz = QuestionController::Instance();
  quiz->Show();
  ASSERT_TRUE(RunUntil([quiz] { return quiz->started && quiz->mayClick; }, 15));
  // The card and the answers have slid in.
  RunFor(1);

  std::vector<std::pair<std::string, engine::GameObject*>> controls;
  for (auto& answer : quiz->answerObjects) controls.emplace_back(answer->name(), answer.get());
  for (QuizBoosterButton* b : {static_cast<QuizBoosterButton*>(quiz->booster5050.get()),
                               static_cast<QuizBoosterButton*>(quiz->boosterFreeze.get()),
                               static_cast<QuizBoosterButton*>(quiz->boosterBullseye.get())})
    controls.emplace_back(b->gameObject()->name(), b->gameObject());
  controls.emplace_back("flag", ReportQuestion::Instance().get());

  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  for (const auto& [name, go] : controls) {
    ASSERT_NE(go, nullptr) << name;
    auto* collider = go->GetComponent<engine::Collider2D>();
    ASSERT_TRUE(collider && collider->isActiveAndEnabled()) << name;
    const engine::Vector3 at = go->transform()->position();
    const engine::Vector3 v = cam->WorldToViewportPoint(at);
    EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)
        << name << " at viewport (" << v.x << ", " << v.y << ")";
    EXPECT_EQ(engine::Physics2D::OverlapPoint({at.x, at.y}), collider) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Views, QuizLayoutTest,
                         testing::Values(View{"Phone", 1080, 1920}, View{"TallPhone", 1080, 2340},
                                         View{"Tablet", 1536, 2048},
                                         View{"PhoneOnItsSide", 1920, 1080}),
                         [](const testing::TestParamInfo<View>& info) { return info.param.name; });

}  // namespace
