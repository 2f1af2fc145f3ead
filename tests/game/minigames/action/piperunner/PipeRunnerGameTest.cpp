// The pipe runner's rules: gold pays, a blocker costs a life and stuns the
// runner for 2 s, a booster gives 5 s of speed 15 with blockers harmless
// through it and 1 s after; the speed creeps to 12; the last life ends the
// game at once and a continue resumes at the old speed, kept to [1, 10].
#include <gtest/gtest.h>

#include "PipeRunnerGameSupport.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "game/minigames/action/piperunner/PipeGameAudioController.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;

namespace {

using Scene = PipeRunnerScene;

class PipeRunnerRulesTest : public pipe_test::PipeRunnerGameTest {
 protected:
  bool Heard(const char* clip) const {
    engine::AudioSource* source = PipeGameAudioController::instance()->source;
    return source->isPlaying() && source->clip && source->clip->name == clip;
  }
};

TEST_F(PipeRunnerRulesTest, GoldPaysAndABlockerCostsALifeAndStunsTheRunnerForTwoSeconds) {
  ASSERT_NE(Load("15"), nullptr);
  EXPECT_FALSE(game_->worldObject->activeSelf()) << "the tube waits for the start";
  ASSERT_TRUE(Begin());
  EXPECT_NEAR(Player()->velocity, 1.05f, 0.06f);
  EXPECT_EQ(Lives(), 5);

  engine::Ref<GameObject> gold = Touch(Scene::kGoldNugget);
  EXPECT_EQ(Cash(), 15);
  EXPECT_TRUE(Heard("PipeGoldPickup"));
  Frames(1);
  EXPECT_FALSE(gold) << "gold is taken";

  engine::Ref<GameObject> blocker = Touch(Scene::kBlocker);
  EXPECT_EQ(Lives(), 4);
  EXPECT_TRUE(Heard("PipeCrash"));
  EXPECT_TRUE(Player()->stunned);
  EXPECT_EQ(Player()->velocity, 0);
  Frames(1);
  EXPECT_FALSE(blocker);
  RunFor(1.9);
  EXPECT_EQ(Player()->velocity, 0);
  RunFor(0.2);
  EXPECT_FALSE(Player()->stunned);
  // At 1, and a creep step may have come since.
  EXPECT_NEAR(Player()->velocity, 1.05f, 0.06f) << "after a crash the runner goes on at 1";
  EXPECT_EQ(Cash(), 15);
}

TEST_F(PipeRunnerRulesTest, ABoostBreaksBlockersForFiveSecondsAndOneMoreAndPaysForABooster) {
  ASSERT_NE(Load("15"), nullptr);
  ASSERT_TRUE(Begin());
  Player()->velocity = 4;
  engine::Ref<GameObject> booster = Touch(Scene::kBooster);
  EXPECT_EQ(Player()->velocity, 15);
  EXPECT_TRUE(game_->pCollision->boosted);
  Frames(1);
  EXPECT_TRUE(booster) << "the booster that starts a boost stays";
  EXPECT_EQ(Cash(), 0);

  // Through the boost: a blocker breaks with its crash and costs nothing;
  // another booster pays as gold and is taken; 15 does not creep.
  engine::Ref<GameObject> blocker = Touch(Scene::kBlocker);
  EXPECT_TRUE(Heard("PipeCrash"));
  engine::Ref<GameObject> second = Touch(Scene::kBooster);
  Frames(1);
  EXPECT_FALSE(blocker);
  EXPECT_FALSE(second);
  EXPECT_EQ(Cash(), 15);
  EXPECT_EQ(Lives(), 5);
  EXPECT_FALSE(Player()->stunned);
  RunFor(3);
  EXPECT_EQ(Player()->velocity, 15);

  // Back to the old speed at 5 s; still immune 0.5 s later, not 1.1 s later.
  RunFor(2.05);
  EXPECT_NEAR(Player()->velocity, 4.05f, 0.06f);
  RunFor(0.45);
  Touch(Scene::kBlocker);
  EXPECT_EQ(Lives(), 5);
  RunFor(0.6);
  Touch(Scene::kBlocker);
  EXPECT_EQ(Lives(), 4);
}

TEST_F(PipeRunnerRulesTest, TheSpeedCreepsByATenthASecondUpToTwelve) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  const float start = Player()->velocity;
  RunFor(10);
  EXPECT_NEAR(Player()->velocity, start + 1, 0.11f);
  Player()->velocity = 11.95f;
  RunFor(1.5);
  EXPECT_NEAR(Player()->velocity, 12.05f, 1e-4);
  RunFor(3);
  EXPECT_NEAR(Player()->velocity, 12.05f, 1e-4);
}

TEST_F(PipeRunnerRulesTest, TheLastLifeEndsAtOnceAndAContinueDuringABoostResumesAtTheOldSpeed) {
  ASSERT_NE(Load("15", "30"), nullptr);
  ASSERT_TRUE(Begin());
  Touch(Scene::kGoldNugget);
  game_->CashCounter->GameLives->SetActiveLives(1);
  Frames(1);
  Touch(Scene::kBlocker);
  EXPECT_TRUE(game_->isPaused);
  // The bar is still filling with the gold: the popup does not wait for it.
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 0.1));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 15);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::GetContinueGameLives(), 2);
  EXPECT_EQ(MiniGameEndedPopup::GetContinueGameTime(), 0);
  EXPECT_FALSE(game_->JobExitButton->gameObject()->activeSelf()) << "no quit under the popup";
  // The crash's pending restart falls due while the game is over.
  RunFor(3);
  EXPECT_EQ(Player()->velocity, 0);
  EXPECT_TRUE(Player()->stunned);

  // A continue: two lives, a countdown, and the speed from before the end.
  game_->gameObject()->SendMessage("ContinueGame", 2);
  EXPECT_EQ(Lives(), 2);
  ASSERT_TRUE(Flying());
  EXPECT_NEAR(Player()->velocity, 1.05f, 0.06f);
  EXPECT_TRUE(RunUntil([this] { return game_->JobExitButton->gameObject()->activeSelf(); }, 2))
      << "back after the countdown";

  // Ended in a boost begun at 11.5: resumed at the pre-boost speed, kept
  // to 10, unboosted.
  Player()->velocity = 11.5f;
  Touch(Scene::kBooster);
  game_->CashCounter->GameLives->RemoveLife(2);
  ASSERT_TRUE(game_->isPaused);
  RunFor(6);
  EXPECT_EQ(Player()->velocity, 0) << "the boost's end falls due while paused";
  game_->gameObject()->SendMessage("ContinueGame", 2);
  ASSERT_TRUE(Flying());
  EXPECT_NEAR(Player()->velocity, 10.05f, 0.06f);
  EXPECT_FALSE(game_->pCollision->boosted);
  EXPECT_EQ(Cash(), 15);
}

TEST_F(PipeRunnerRulesTest, AGameTimerWithoutATimeOrAReceiverIsLeftAloneAndPlayGoesOn) {
  ASSERT_NE(Load(), nullptr);
  // A counter that carries a timer, as timed scenes' counters do; the
  // runner never sets it.
  GameObject* timerObject =
      GameObject::Create(GameTimerScript::kObjectName, game_->CashCounter->transform());
  auto* timer = timerObject->AddComponent<GameTimerScript>();
  game_->CashCounter->GameTimer = timer;
  ASSERT_TRUE(Begin());
  AudioHandler* audio = AudioHandler::Instance();
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(audio->clock5Source, nullptr);
  RunFor(10);
  EXPECT_TRUE(timer->isPaused);
  EXPECT_FALSE(audio->clock5Source->isPlaying()) << "no clock for a time never set";
  EXPECT_FALSE(game_->isPaused);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr);
  EXPECT_GT(Player()->velocity, 1.5f);
}

TEST_F(PipeRunnerRulesTest, TheRunnersViewBorrowsTheRigsPerspectiveCameraAndGivesItBack) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  auto* view = engine::FindObjectOfType<PipeGamePerspectiveCameraMovement>();
  ASSERT_NE(view, nullptr);
  engine::Transform* cam = view->perCamera;
  ASSERT_NE(cam, nullptr);
  engine::Transform* rig = view->startParent;
  Frames(2);
  EXPECT_NEAR(glm::distance(cam->position(), view->transform()->position()), 0, 1e-5);
  EXPECT_NEAR(glm::dot(cam->forward(), view->transform()->forward()), 1, 1e-5);
  EXPECT_EQ(cam->gameObject()->GetComponent<engine::Camera>()->fieldOfView, 60);
  EXPECT_EQ(cam->gameObject()->GetComponent<engine::Camera>()->depth, -5);
  // The runner's view goes; the camera stays, back in the rig's place.
  engine::Destroy(view->gameObject());
  Frames(1);
  ASSERT_TRUE(cam->gameObject()->alive());
  EXPECT_EQ(cam->parent(), rig);
  EXPECT_EQ(cam->localPosition(), engine::Vector3(0, 0, -10));
  EXPECT_EQ(cam->gameObject()->GetComponent<engine::Camera>()->fieldOfView, 20);
  EXPECT_EQ(cam->gameObject()->GetComponent<engine::Camera>()->depth, -3);
}

TEST_F(PipeRunnerRulesTest, MissingJobKeysAreLoggedAndTheIntroShowsTheJob) {
  ASSERT_NE(Load("15", "150", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_NE(Load(), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Pipe runner");
  EXPECT_EQ(game_->CashCounter->SuccessSalary, 150);
  EXPECT_EQ(Lives(), 5);
}

}  // namespace
