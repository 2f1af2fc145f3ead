// The job phone call: its timing with and without the speed-up, the number
// it dials, the outcome by the answer and the place, and the game's speed
// when the view goes away mid-call.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "JobNewsFixture.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/common/AlphaScript.h"
#include "game/items/TouristCenterController.h"
#include "game/jobs/JobNewsControllerAlt.h"
#include "game/jobs/JobsManager.h"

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

TEST_F(JobCallTest, ATapRaisesTheTalkUntilTheCallEnds) {
  call_->GotJob = true;
  paper_->JobCallContent->SetActive(true);
  Frames(1);
  engine::AudioSource* talk = call_->TalkSound.get();
  EXPECT_EQ(talk->pitch(), 1);
  call_->Clicked();
  EXPECT_EQ(talk->pitch(), JobCallController::kFastTalkPitch);
  ASSERT_TRUE(RunUntil([&] { return talk->isPlaying(); }, 10));
  // The raised talk runs through its clip half as fast again as real time.
  const double heard = talk->time();
  const double since = engine::Time::unscaledTime();
  RunFor(0.3);
  EXPECT_NEAR(talk->time() - heard,
              (engine::Time::unscaledTime() - since) * JobCallController::kFastTalkPitch, 0.02);
  ASSERT_TRUE(RunUntil([&] { return call_->Finished; }, 30));
  EXPECT_EQ(talk->pitch(), 1);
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

// Every outcome of the call, for the popup newspaper and its in-scene twin:
// what comes back, what closes, whether the center hides, the city's held
// jobs are asked for again, or the city scene loads.
TEST_F(JobCallTest, TheOutcomeByTheAnswerThePlaceAndTheNewspaper) {
  engine::SceneManager::Register("TestCityScene",
                                 [](engine::Scene&) { GameObject::Create("TestCityLoaded"); });
  Player::Data().currentCitySceneName = "TestCityScene";
  struct Case {
    const char* what;
    bool twin;
    bool inside;  // opened inside the tourist center
    int64_t city;
    bool gotJob;
    bool pageBack;
    bool closed;  // the popup goes, or the twin's call view
    bool centerHidden;
    bool refreshed;
    bool reloaded;
  };
  const Case cases[] = {
      {"rejected", false, false, 6, false, true, false, false, false, false},
      {"rejected in city 7's center", false, true, 7, false, true, false, false, false, false},
      {"hired", false, false, 7, true, false, true, false, true, false},
      {"hired in city 34's center", false, true, 34, true, false, true, true, true, false},
      {"hired in city 3's center", false, true, 3, true, false, true, true, true, false},
      {"hired in city 7's center", false, true, 7, true, false, false, false, false, true},
      {"twin rejected", true, false, 6, false, true, false, false, false, false},
      {"twin hired", true, false, 34, true, false, true, false, true, false},
      {"twin hired in city 34's center", true, true, 34, true, false, false, false, false, true},
  };
  engine::Destroy(paper_->gameObject());
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player::Data().currentCityId = 6;
    if (!JobsManager::Instance()) JobsManager::Init(6);
    // A center in the scene, open: hiding it closes its container.
    auto* center = GameObject::Create("TouristCenter")->AddComponent<TouristCenterController>();
    engine::Ref<GameObject> centerObject(center->gameObject());
    engine::Ref<GameObject> container(GameObject::Create("Container"));
    center->Container = container.get();
    JobNewsController* paper = nullptr;
    if (c.twin) {
      JobNewsControllerAlt* twin = JobNewsControllerAlt::instance();
      if (!twin) twin = JobNewsControllerAlt::Build();
      Frames(1);
      engine::World::Current().input().PressKey(engine::KeyCode::Y);
      ASSERT_TRUE(RunUntil([&] { return !twin->jobObjects.empty(); }, kLimit));
      paper = twin;
    } else {
      paper = Open(1);
    }
    ASSERT_NE(paper, nullptr);
    Frames(1);
    ASSERT_TRUE(container->activeSelf());
    engine::Ref<GameObject> root(paper->gameObject());
    const int refreshes = TimesPosted(JobsManager::kUserJobsScript);
    paper->InsideTouristCenter = c.inside;
    Player::Data().currentCityId = c.city;

    // As the ad's application does.
    paper->SwitchToPhone(c.gotJob);
    ASSERT_TRUE(RunUntil([&] { return paper->JobCallContent->activeSelf(); }, kLimit));
    JobCallController* call = Call(paper);
    call->Clicked();
    ASSERT_TRUE(RunUntil([&] { return call->Finished; }, 30));
    EXPECT_EQ(!container->activeSelf(), c.centerHidden);
    if (c.reloaded) {
      EXPECT_TRUE(RunUntil([] { return GameObject::Find("TestCityLoaded") != nullptr; }, kLimit));
    } else {
      RunFor(JobNewsController::kSlideSeconds + 1.2);
      EXPECT_EQ(GameObject::Find("TestCityLoaded"), nullptr);
      ASSERT_TRUE(!c.closed || c.twin || !root) << "the popup is destroyed";
      if (root) {
        EXPECT_EQ(paper->Content->activeSelf(), c.pageBack);
        EXPECT_EQ(paper->JobCallContent->activeSelf(), false);
      }
    }
    if (c.refreshed) {
      EXPECT_TRUE(RunUntil([&] { return TimesPosted(JobsManager::kUserJobsScript) > refreshes; },
                           JobsManager::kRefreshDelaySeconds + kLimit));
    } else {
      RunFor(JobsManager::kRefreshDelaySeconds + 0.3);
      EXPECT_EQ(TimesPosted(JobsManager::kUserJobsScript), refreshes);
    }

    if (!c.twin && root) engine::Destroy(root.get());
    if (centerObject) engine::Destroy(centerObject.get());
    if (container) engine::Destroy(container.get());
    if (GameObject* loaded = GameObject::Find("TestCityLoaded")) engine::Destroy(loaded);
    Frames(2);
  }
}

TEST_F(JobCallTest, ThePhoneLightsItsKeysRingsTalksAndTheEmployerAnswers) {
  // Rejected first: the page comes back for the hired call.
  for (const bool gotJob : {false, true}) {
    SCOPED_TRACE(gotJob ? "hired" : "rejected");
    paper_->JobCallContent->SetActive(false);
    call_->GotJob = gotJob;
    paper_->JobCallContent->SetActive(true);
    EXPECT_EQ(call_->PhoneImage->sprite, call_->BeforeCallSprite);
    auto* hint = call_->FastForward->GetComponent<AlphaScript>();
    RunFor(JobCallController::kHintFadeSeconds + 0.1);
    EXPECT_FLOAT_EQ(hint->alpha, 1);
    // Dialling: one key at a time, each digit's own, "+" and the call key.
    std::set<int> lit;
    const double dialEnd = engine::Time::time() + JobCallController::kStartWait - 0.6 +
                           JobCallController::kDialWait - 0.05;
    bool dialled = false;
    for (int frame = 0; frame < 1000 && engine::Time::time() < dialEnd; ++frame) {
      Frames(1);
      dialled |= call_->DialSound->isPlaying();
      int on = 0;
      for (int key = 0; key < JobCallController::kKeys; ++key)
        if (call_->NumberClickPositions[key]->activeSelf()) {
          lit.insert(key);
          ++on;
        }
      EXPECT_LE(on, 1);
    }
    EXPECT_TRUE(dialled);
    std::set<int> expected{JobCallController::kPlusKey, JobCallController::kCallKey};
    for (const char c : call_->PhoneNumber->text)
      if (c >= '0' && c <= '9') expected.insert(c - '0');
    EXPECT_EQ(lit, expected) << call_->PhoneNumber->text;
    // Ringing: the tones, the ringing bubble and the phone's call picture.
    RunFor(0.3);
    EXPECT_TRUE(call_->TonesSound->isPlaying());
    EXPECT_TRUE(call_->CallingObject->activeSelf());
    EXPECT_FALSE(call_->DuringCallObject->activeSelf());
    EXPECT_EQ(call_->PhoneImage->sprite, call_->DuringCallSprite);
    // Talking: the tones stop and the talk fades in from somewhere in its clip.
    RunFor(JobCallController::kRingWait);
    EXPECT_FALSE(call_->TonesSound->isPlaying());
    EXPECT_TRUE(call_->TalkSound->isPlaying());
    EXPECT_LE(call_->TalkSound->time(),
              call_->TalkSound->clip->length - JobCallController::kCallSeconds + 1);
    EXPECT_FALSE(call_->CallingObject->activeSelf());
    EXPECT_TRUE(call_->DuringCallObject->activeSelf());
    RunFor(JobCallController::kTalkFadeSeconds);
    EXPECT_FLOAT_EQ(call_->TalkSound->volume(), JobCallController::kTalkVolume);
    // The answer: the bubble's animator nods or shakes.
    RunFor(JobCallController::kCallSeconds);
    auto* bubble = call_->DuringCallObject->GetComponent<engine::Animator>();
    EXPECT_TRUE(bubble->IsInState(gotJob ? "Yes" : "No")) << bubble->currentStateName();
    // A tap fades the hint out; it is not switched off.
    call_->Clicked();
    Frames(3);
    EXPECT_TRUE(call_->FastForward->activeSelf());
    EXPECT_GT(hint->alpha, 0);
    EXPECT_LT(hint->alpha, 1);
    ASSERT_TRUE(RunUntil([&] { return call_->Finished; }, 30));
    EXPECT_FLOAT_EQ(hint->alpha, 0);
    RunFor(JobNewsController::kSlideSeconds + 0.2);
  }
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
