// The job phone call: its timing with and without the speed-up, the number
// it dials, the outcome by the answer and the place, and the game's speed
// when the view goes away mid-call.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "JobNewsFixture.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/items/TouristCenterController.h"

using namespace game;
using engine::GameObject;
using job_news::JobNewsTestBase;
using job_news::kLimit;

namespace {

class JobCallTest : public JobNewsTestBase {
 protected:
  void SetUp() override {
    JobNewsTestBase::SetUp();
    CityController::CurrentCountryCode() = "39";
    paper_ = Open(1);
    ASSERT_NE(paper_, nullptr);
    call_ = Call(paper_);
    ASSERT_NE(call_, nullptr);
  }
  // Starts the call as the newspaper does and answers how long it ran.
  double RunCall(bool gotJob, bool tap) {
    call_->GotJob = gotJob;
    paper_->JobCallContent->SetActive(true);
    const double start = engine::Time::unscaledTime();
    Frames(1);
    if (tap) call_->Clicked();
    EXPECT_TRUE(RunUntil([&] { return call_->Finished; }, 30));
    return engine::Time::unscaledTime() - start;
  }

  JobNewsController* paper_ = nullptr;
  JobCallController* call_ = nullptr;
};

TEST_F(JobCallTest, TheCallTakesItsTimeAndAThirdOfItWithATapAtOnce) {
  EXPECT_NEAR(RunCall(false, false), 13.8, 0.1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(call_->Answer, JobCallController::kAnswerNoTrigger);
  RunFor(1);
  paper_->JobCallContent->SetActive(false);
  EXPECT_NEAR(RunCall(true, true), 4.6, 0.1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(call_->Answer, JobCallController::kAnswerYesTrigger);
  // A second tap in the same call does nothing.
  call_->Clicked();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(JobCallTest, TheNumberIsThePlusTheCountryCodeAndThreeGroups) {
  const std::regex form(R"(\+39 (\d{3}) (\d{3}) (\d{3}))");
  for (int i = 0; i < 200; ++i) {
    const std::string number = JobCallController::PhoneNumberOf("39");
    std::smatch groups;
    ASSERT_TRUE(std::regex_match(number, groups, form)) << number;
    for (int g = 1; g <= 3; ++g) {
      const int value = std::stoi(groups[g].str());
      EXPECT_GE(value, JobCallController::kGroupLow) << number;
      EXPECT_LE(value, JobCallController::kGroupHigh) << number;
    }
  }
  // The phone dials it one character after another.
  call_->GotJob = true;
  paper_->JobCallContent->SetActive(true);
  RunFor(JobCallController::kStartWait + JobCallController::kDialWait);
  EXPECT_TRUE(std::regex_match(call_->PhoneNumber->text, form)) << call_->PhoneNumber->text;
  EXPECT_EQ(call_->CallingDots->text.empty(), true);
  // The dots type on while it rings, each wait ending on a frame.
  RunFor(JobCallController::kRingWait + 0.4);
  EXPECT_EQ(call_->CallingDots->text, JobCallController::kCallingDots);
  RunFor(JobCallController::kCallSeconds - 0.3);
  EXPECT_EQ(call_->DuringCallCounterText->text, "00:04");
}

TEST_F(JobCallTest, TheOutcomeByTheAnswerAndThePlace) {
  engine::SceneManager::Register("TestCityScene",
                                 [](engine::Scene&) { GameObject::Create("TestCityLoaded"); });
  Player::Data().currentCitySceneName = "TestCityScene";
  // A center in the scene, open: hiding it closes its container.
  auto* center = GameObject::Create("TouristCenter")->AddComponent<TouristCenterController>();
  engine::Ref<GameObject> container(GameObject::Create("Container"));
  center->Container = container.get();
  Frames(1);
  ASSERT_TRUE(container->activeSelf());

  // Rejected: the page comes back.
  RunCall(false, true);
  RunFor(JobNewsController::kSlideSeconds + 0.1);
  EXPECT_TRUE(paper_->Content->activeSelf());
  EXPECT_FALSE(paper_->JobCallContent->activeSelf());
  EXPECT_NE(GameObject::Find(JobNewsController::kSceneName), nullptr);

  // Hired inside the tourist center of city 34: the paper closes and the
  // center hides.
  paper_->InsideTouristCenter = true;
  Player::Data().currentCityId = 34;
  paper_->JobCallContent->SetActive(false);
  RunCall(true, true);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(GameObject::Find(JobNewsController::kSceneName), nullptr);
  RunFor(JobNewsController::kDestroyDelay + 0.1);
  EXPECT_EQ(GameObject::Find("TestCityLoaded"), nullptr);

  // In city 7 the city scene loads again instead, the center untouched.
  container->SetActive(true);
  Player::Data().currentCityId = 6;
  paper_ = Open(1);
  ASSERT_NE(paper_, nullptr);
  call_ = Call(paper_);
  paper_->InsideTouristCenter = true;
  Player::Data().currentCityId = 7;
  RunCall(true, true);
  EXPECT_NE(GameObject::Find(JobNewsController::kSceneName), nullptr);
  EXPECT_TRUE(container && container->activeSelf());
  EXPECT_TRUE(RunUntil([] { return GameObject::Find("TestCityLoaded") != nullptr; }, kLimit));
}

TEST_F(JobCallTest, AViewGoneMidCallLeavesTheGameAtNormalSpeed) {
  call_->GotJob = true;
  paper_->JobCallContent->SetActive(true);
  Frames(2);
  call_->Clicked();
  EXPECT_EQ(engine::Time::timeScale(), JobCallController::kFastForwardScale);
  paper_->JobCallContent->SetActive(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);

  paper_->JobCallContent->SetActive(true);
  Frames(2);
  call_->Clicked();
  EXPECT_EQ(engine::Time::timeScale(), JobCallController::kFastForwardScale);
  engine::Destroy(paper_->JobCallContent.get());
  Frames(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
