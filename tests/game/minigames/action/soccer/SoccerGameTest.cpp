// The penalty kick game's rules: the gauge's power, goals with and without
// the multiplier, the keeper's save, and the end waiting for the ball.
#include <gtest/gtest.h>

#include <string>

#include "SoccerGameSupport.h"
#include "engine/Debug.h"
#include "engine/TextLabel.h"
#include "game/minigames/action/soccer/SoccerGameGradient.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

class SoccerRulesTest : public soccer_test::SoccerGameTest {
 protected:
  // Ready to kick: the game begun and the ball resting on its spot.
  void Ready(const std::string& salary = "20") {
    ASSERT_NE(Load(salary), nullptr);
    ASSERT_TRUE(Begin());
    RunFor(1);
  }
  bool Shown(const engine::Ref<engine::GameObject>& text) const {
    return text && text->activeSelf();
  }
  // The ball's momentum just after the kick: the impulse it was given.
  float Impulse() const {
    return glm::length(game_->ball->body->velocity()) * game_->ball->body->mass;
  }
};

struct PowerCase {
  const char* name;
  double holdSeconds;  // the pin sweeps this long; or
  float pinAt = 99;    // the pin is put here (local x), the gauge's ends at ±1.5
  float impulse = 0;
};

class SoccerPowerTest : public SoccerRulesTest, public testing::WithParamInterface<PowerCase> {};

TEST_P(SoccerPowerTest, KickTakesItsPowerFromTheGauge) {
  const PowerCase c = GetParam();
  Ready();
  SoccerGameBall* ball = game_->ball;
  SoccerGameGradient* gauge = game_->gradient;
  world().input().PointerDown(OnScreen(BallAt()));
  Frames(1);
  ASSERT_TRUE(ball->aiming);
  ASSERT_TRUE(gauge->moveID.IsActive()) << "the pin sweeps while the finger is down";
  if (c.pinAt != 99) {
    gauge->moveID.Kill();
    gauge->pinSprite->transform()->set_localPosition({c.pinAt, 0, SoccerGameGradient::kPinDepth});
  } else {
    RunFor(c.holdSeconds);
  }
  world().input().PointerUp(OnScreen(BallAt()));
  Frames(1);
  EXPECT_NEAR(Impulse(), c.impulse, 0.02f) << c.name;
  EXPECT_FALSE(ball->canShoot);
  // The pin is back at the left end, still.
  EXPECT_FALSE(gauge->moveID.IsActive());
  EXPECT_FLOAT_EQ(gauge->pinSprite->transform()->localPosition().x, gauge->startPos);
  // Two seconds on, the ball is back on its spot, ready.
  RunFor(2.1);
  EXPECT_TRUE(ball->canShoot);
  EXPECT_NEAR(BallAt().x, game_->ballSpawnPos.x, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Gauge, SoccerPowerTest,
    testing::Values(PowerCase{"let go at once: 30 %", 0, 99, 1.5f},
                    PowerCase{"swept near the right end: 100 %", 0.6, 99, 5},
                    PowerCase{"left end", 0, -1.5f, 1.5f}, PowerCase{"middle", 0, 0, 3},
                    PowerCase{"nine tenths", 0, 1.2f, 5}, PowerCase{"right end", 0, 1.5f, 5}),
    [](const testing::TestParamInfo<PowerCase>& info) { return std::to_string(info.index); });

TEST_F(SoccerRulesTest, GoalPaysTheSalaryPerItemAndResetsTheBall) {
  Ready();
  Kick(kHighLeft);
  ASSERT_TRUE(RunUntil([this] { return Cash() > 0; }, 3));
  EXPECT_EQ(Cash(), 20);
  EXPECT_TRUE(Shown(game_->goalText));
  EXPECT_FALSE(Shown(game_->timesTwoText));
  EXPECT_TRUE(game_->scored);
  // The goal is counted once, and the ball comes back 1.5 s after it.
  RunFor(1.7);
  EXPECT_EQ(Cash(), 20);
  EXPECT_TRUE(game_->ball->canShoot);
  EXPECT_FALSE(game_->scored);
  EXPECT_LT(BallAt().z - game_->ball->transform()->parent()->position().z, 1);
  // Another goal with the next ball.
  RunFor(1);
  Kick(kHighLeft);
  ASSERT_TRUE(RunUntil([this] { return Cash() > 20; }, 3));
  EXPECT_EQ(Cash(), 40);
}

TEST_F(SoccerRulesTest, GoalThroughTheMultiplierPaysDoubleWithBothTextsAndMovesIt) {
  Ready();
  SoccerGameMultiplier* target = game_->scoreMultiplier;
  // Held where the kick crosses the line, long enough for it.
  target->StopAllCoroutines();
  engine::Tweens::Kill(target->gameObject());
  target->transform()->set_localPosition({kHighLeftCrossing.x, kHighLeftCrossing.y, -0.1f});
  Kick(kHighLeft);
  ASSERT_TRUE(RunUntil([this] { return Cash() > 0; }, 3));
  EXPECT_EQ(Cash(), 40);
  EXPECT_TRUE(Shown(game_->goalText));
  EXPECT_TRUE(Shown(game_->timesTwoText));
  EXPECT_TRUE(target->newPos) << "sent elsewhere";
  // Once the ball is out of it, goals pay single again.
  RunFor(2.5);
  EXPECT_EQ(game_->multiplier, 1);
}

TEST_F(SoccerRulesTest, SaveShowsTheSaveTextAndPlaysTheMissSoundOnce) {
  Ready();
  KeeperInTheMiddle();
  Kick(kLowMiddle);
  ASSERT_TRUE(RunUntil([this] { return Shown(game_->saveText); }, 3));
  EXPECT_EQ(Cash(), 0);
  EXPECT_TRUE(game_->missedSource->isPlaying());
  EXPECT_FALSE(game_->canPlayMissed);
  // The ball was sent back towards the player.
  EXPECT_LT(game_->ball->body->velocity().z, 0);
  // A miss text for the same ball shows, with no second sound.
  game_->missedSource->Stop();
  game_->ShowMissText();
  EXPECT_TRUE(Shown(game_->missText));
  EXPECT_FALSE(game_->missedSource->isPlaying());
  // The texts go by themselves.
  RunFor(2.5);
  EXPECT_FALSE(Shown(game_->saveText));
  EXPECT_FALSE(Shown(game_->missText));
  // The next ball may sound its miss again.
  ASSERT_TRUE(RunUntil([this] { return game_->ball->canShoot; }, 3));
  EXPECT_TRUE(game_->canPlayMissed);
}

TEST_F(SoccerRulesTest, PressBesideTheBallOrBeforePlayStartsNothing) {
  ASSERT_NE(Load(), nullptr);
  Frames(30);
  world().input().PointerDown(OnScreen(BallAt()));
  Frames(1);
  EXPECT_FALSE(game_->ball->aiming) << "before the countdown";
  world().input().PointerUp(OnScreen(BallAt()));
  Frames(1);
  ASSERT_TRUE(Begin());
  RunFor(1);
  world().input().PointerDown(OnScreen(BallAt() + Vector3{1, 0, 0}));
  Frames(1);
  EXPECT_FALSE(game_->ball->aiming);
  world().input().PointerUp(OnScreen(BallAt() + Vector3{1, 0, 0}));
  Frames(1);
  EXPECT_TRUE(game_->ball->canShoot);
  EXPECT_LT(glm::length(game_->ball->body->velocity()), 0.5f);
}

TEST_F(SoccerRulesTest, TimeUpWhileTheBallFliesWaitsForItAndPaysTheGoal) {
  Ready();
  Kick(kHighLeft);
  // Time runs out with the ball on its way.
  game_->gameObject()->SendMessage(MiniGameBehaviour::kPauseGame);
  EXPECT_FALSE(game_->canClick);
  Frames(12);
  EXPECT_GT(game_->ball->body->velocity().z, 0.1f);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10));
  EXPECT_EQ(Cash(), 20);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 20);
  // No kick while the popup is up.
  world().input().PointerDown(OnScreen(BallAt()));
  Frames(1);
  EXPECT_FALSE(game_->ball->aiming);
}

TEST_F(SoccerRulesTest, KeeperPatrolsTheLineAndDivesOncePerKick) {
  Ready();
  SoccerGameKeeper* keeper = Keeper();
  float lowest = 0, highest = 0;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const float x = keeper->transform()->localPosition().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  // Between -2 and 2, turning at the bounds.
  EXPECT_LT(lowest, -1.8f);
  EXPECT_GT(highest, 1.8f);
  EXPECT_GT(lowest, -2.6f);
  EXPECT_LT(highest, 2.6f);
  KeeperInTheMiddle();
  Kick(kHighLeft);
  EXPECT_EQ(keeper->state, KeeperState::Catching);
  ASSERT_TRUE(RunUntil([keeper] { return keeper->timeToJump; }, 2));
  Frames(3);
  EXPECT_TRUE(keeper->jumped);
  EXPECT_LT(keeper->transform()->localPosition().x, -0.05f) << "towards the ball, on the left";
  // Back at the reset: idle, upright, in the middle.
  ASSERT_TRUE(RunUntil([this] { return game_->ball->canShoot; }, 3));
  EXPECT_EQ(keeper->state, KeeperState::Idle);
  EXPECT_FALSE(keeper->jumped);
  EXPECT_NEAR(keeper->transform()->localPosition().x, 0, 0.2f);
}

TEST_F(SoccerRulesTest, KeyTwoMovesBallCameraAndGaugeToTheSecondSpotAndKeyOneBack) {
  Ready();
  engine::Transform* first = game_->shootLocationsParent->GetChild(0);
  EXPECT_EQ(game_->ballSpawnPos, first->localPosition());
  world().input().PressKey(engine::KeyCode::Alpha2);
  Frames(1);
  engine::Transform* spot = game_->shootLocationsParent->GetChild(1);
  EXPECT_EQ(game_->ballSpawnPos, spot->localPosition());
  EXPECT_EQ(game_->perspectiveCamera->transform()->position(), spot->GetChild(0)->position());
  // The camera looks at the goal; the gauge stands a unit short of the spot.
  const Vector3 toGoal = glm::normalize(game_->goalTransform->position() -
                                        game_->perspectiveCamera->transform()->position());
  EXPECT_GT(glm::dot(game_->perspectiveCamera->transform()->forward(), toGoal), 0.999f);
  EXPECT_NEAR(
      glm::distance(game_->gradient->transform()->position(), spot->position() - Vector3{0, 0, 1}),
      0, 1e-4f);
  // The ball settles on the new spot and takes a press there.
  RunFor(1);
  EXPECT_NEAR(BallAt().x, spot->position().x, 0.05f);
  EXPECT_NEAR(BallAt().z, spot->position().z, 0.05f);
  world().input().PointerDown(OnScreen(BallAt()));
  Frames(1);
  EXPECT_TRUE(game_->ball->aiming);
  // An index past the spots changes nothing; another key neither.
  game_->ChangePenaltyPosition(2);
  world().input().PressKey(engine::KeyCode::Alpha3);
  Frames(1);
  EXPECT_EQ(game_->ballSpawnPos, spot->localPosition());
  world().input().PressKey(engine::KeyCode::Alpha1);
  Frames(1);
  EXPECT_EQ(game_->ballSpawnPos, first->localPosition());
  EXPECT_EQ(game_->perspectiveCamera->transform()->position(), first->GetChild(0)->position());
}

TEST_F(SoccerRulesTest, MissingJobKeysAreLoggedAndTheGamePlaysForNothing) {
  ASSERT_NE(Load("20", "200", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_TRUE(Begin());
  RunFor(1);
  Kick(kHighLeft);
  ASSERT_TRUE(RunUntil([this] { return Shown(game_->goalText); }, 3));
  EXPECT_EQ(Cash(), 0);
  game_->gameObject()->SendMessage(MiniGameBehaviour::kPauseGame);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10));
}

}  // namespace
