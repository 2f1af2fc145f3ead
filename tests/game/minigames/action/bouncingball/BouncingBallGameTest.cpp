// The pinball job in its scene: the multiplier's pay goal after goal, the
// cannon's power against the flight it gives, pins where a release is
// allowed, the clear button's rest, the ball's rest checks, and the end of
// play waiting for the ball in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "BouncingBallGameSupport.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "game/minigames/action/bouncingball/BouncingBallBall.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/Popup.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using BouncingBallGameTest = bouncing_ball_test::BouncingBallGameTest;

// The distance from a point to the polyline through the points.
float DistanceToPath(Vector3 p, const std::vector<Vector3>& path) {
  float best = 1e9f;
  for (size_t i = 1; i < path.size(); ++i) {
    const Vector2 a(path[i - 1]), b(path[i]), q(p);
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    best = std::min(best, glm::distance(q, a + ab * t));
  }
  return best;
}

TEST_F(BouncingBallGameTest, GoalAfterGoalPaysTheTruncatedMultipliedSalaryAndMovesGoalAndCannon) {
  const struct {
    const char* salary;
    std::vector<int> pays;
  } cases[] = {
      {"25", {25, 27, 30, 32, 35}},
      {"5", {5, 5, 6, 6, 7, 7, 8}},
      {"0", {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salary);
    ASSERT_NE(Load(c.salary), nullptr);
    ASSERT_TRUE(Begin());
    ASSERT_NE(Shoot(), nullptr);
    GameObject* ball = Ball();
    int total = 0;
    for (size_t i = 0; i < c.pays.size(); ++i) {
      SCOPED_TRACE(i);
      const Vector3 goalBefore = game_->goal->position();
      const Vector3 cannonBefore = game_->cannon->position();
      // The same ball each time: a goal does not stop it.
      GoalOnBall();
      ASSERT_EQ(Ball(), ball);
      total += c.pays[i];
      EXPECT_EQ(Cash(), total);
      char label[16];
      std::snprintf(label, sizeof label, "x %.1f", 1.1 + 0.1 * static_cast<double>(i));
      EXPECT_EQ(game_->GoldMultiplierText->text, label);
      const Vector3 goal = game_->goal->position();
      const Vector3 cannon = game_->cannon->position();
      EXPECT_NE(goal, goalBefore);
      EXPECT_NE(cannon.y, cannonBefore.y);
      EXPECT_TRUE(goal.x >= -4.5f && goal.x <= 6 && goal.y >= -4.5f && goal.y <= 2) << goal.x;
      EXPECT_EQ(cannon.x, -7);
      EXPECT_TRUE(cannon.y >= -4 && cannon.y <= 0.5f) << cannon.y;
      const float angle = game_->cannon->eulerAngles().z;
      const float signedAngle = angle > 180 ? angle - 360 : angle;
      EXPECT_NEAR(signedAngle, std::round(signedAngle), 1e-3);
      EXPECT_TRUE(signedAngle >= -35.001f && signedAngle <= -20.999f) << signedAngle;
      EXPECT_TRUE(Cannon()->goalHit);
    }
  }
}

TEST_F(BouncingBallGameTest, ThePowerIsTheLeastForceOverTheGoalAndTheBallFliesThePathItChecked) {
  ASSERT_NE(Load(), nullptr);
  BouncingBallCannon* cannon = Cannon();
  // Placings at random: each force is the first of 2000, 2050 ... that
  // passes the check.
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    game_->Reset();
    const int force = cannon->shootForce;
    EXPECT_GE(force, 2000);
    EXPECT_LE(force, 3000);
    EXPECT_EQ(force % 50, 0);
    EXPECT_TRUE(cannon->CheckPower());
    if (force > 2000) {
      cannon->shootForce = force - 50;
      EXPECT_FALSE(cannon->CheckPower());
      cannon->shootForce = force;
    }
    // The aiming path: 70 points from where the ball starts.
    engine::LineRenderer* aim = cannon->liner;
    ASSERT_EQ(aim->positionCount(), 70);
    EXPECT_NEAR(glm::distance(aim->GetPosition(0), cannon->ballStart->position()), 0, 1e-4);
  }
  // A goal out of every reach: the cannon fires at the most.
  game_->goal->set_position({60, 60, 0});
  cannon->NewPos();
  EXPECT_EQ(cannon->shootForce, 3000);

  // The fired ball follows the path the check simulated.
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(cannon->CheckPower());
  const std::vector<Vector3> checked = cannon->testPos;
  GameObject* ball = Shoot();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(cannon->liner->positionCount(), 0) << "the aiming path goes at the shot";
  for (int i = 0; i < 8; ++i) {
    RunFor(0.1);
    ASSERT_EQ(Ball(), ball);
    EXPECT_LT(DistanceToPath(ball->transform()->position(), checked), 0.15f) << i;
  }
  // With nothing in its way it lands on the floor and goes; the cannon may
  // shoot again three frames later.
  ASSERT_TRUE(RunUntil([] { return Ball() == nullptr; }, 10));
  EXPECT_FALSE(cannon->canShoot);
  Frames(3);
  EXPECT_TRUE(cannon->canShoot);
  EXPECT_TRUE(ClearButton()->canClick);
}

TEST_F(BouncingBallGameTest, APinInTheBallsWayTurnsItWithASpark) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(Cannon()->CheckPower());
  const std::vector<Vector3> checked = Cannon()->testPos;
  GameObject* pin = game_->pinner->PlaceAt(Vector2(checked[12]));
  ASSERT_NE(pin, nullptr);
  GameObject* ball = Shoot();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(RunUntil([pin] { return pin->transform()->childCount() > 0; }, 2));
  EXPECT_EQ(pin->transform()->GetChild(0)->gameObject()->name(), "PinSpark(Clone)");
  RunFor(0.3);
  ASSERT_EQ(Ball(), ball);
  EXPECT_GT(DistanceToPath(ball->transform()->position(), checked), 0.3f);
}

TEST_F(BouncingBallGameTest, ReleasesPlacePinsOnTheBoardButNotLeftOfItsEdgeNorInTheButtonsCorner) {
  ASSERT_NE(Load(), nullptr);
  // Before play no release places a pin, not even after a tap on the clear
  // button, which holds placing back for a moment and no more.
  TapObject("ClearBoardButton");
  RunFor(0.1);
  TapAt({0, 0, 0});
  EXPECT_EQ(Pins(), 0);
  game_->gameObject()->SendMessage("StartGame");
  TapAt({0, 0, 0});
  EXPECT_EQ(Pins(), 0);
  ASSERT_TRUE(RunUntil([this] { return game_->pinner->canPlace; }, 5));

  const struct {
    Vector2 at;
    bool placed;
  } releases[] = {
      {{0, 0}, true},       {{-4.9f, -3}, true},  {{-5, 0}, false},      {{-6, 2}, false},
      {{5.1f, 3.3f}, true}, {{4.9f, 3.5f}, true}, {{5.1f, 3.5f}, false}, {{7, 10}, false},
  };
  int expected = 0;
  for (const auto& r : releases) {
    SCOPED_TRACE(testing::Message() << r.at.x << ", " << r.at.y);
    TapAt({r.at.x, r.at.y, 0});
    expected += r.placed ? 1 : 0;
    ASSERT_EQ(Pins(), expected);
    if (!r.placed) continue;
    engine::Transform* pin = game_->pinParent->GetChild(expected - 1);
    EXPECT_NEAR(pin->position().x, r.at.x, 1e-3);
    EXPECT_NEAR(pin->position().y, r.at.y, 1e-3);
    const float angle = pin->eulerAngles().z;
    EXPECT_NEAR(angle, std::round(angle), 1e-3);
  }
  // The buttons sit in the free corner: tapping them places nothing. Pins
  // may go down while a ball flies.
  ASSERT_NE(Shoot(), nullptr);
  EXPECT_EQ(Pins(), expected);
  TapAt({1, 1, 0});
  EXPECT_EQ(Pins(), expected + 1);
  // Time up: placing closes, and a clear does not open it again.
  game_->gameObject()->SendMessage("PauseGame");
  TapAt({2, 2, 0});
  ASSERT_TRUE(BallGone());
  TapObject("ClearBoardButton");
  RunFor(0.1);
  TapAt({2, 2, 0});
  EXPECT_EQ(Pins(), 0);
  EXPECT_FALSE(game_->pinner->canPlace);
}

TEST_F(BouncingBallGameTest,
       AClearTakesThePinsAndTheMultiplierThenRestsFifteenSecondsOrUntilTheBall) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  for (float x : {-2.0f, 0.0f, 2.0f}) TapAt({x, 5, 0});
  ASSERT_NE(Shoot(), nullptr);
  GoalOnBall();
  // Grey while the ball flies: a tap does nothing.
  EXPECT_FALSE(ClearButton()->canClick);
  EXPECT_NEAR(ClearButton()->sprite->alpha(), 0.4f, 1e-4);
  TapObject("ClearBoardButton");
  RunFor(0.2);
  EXPECT_EQ(Pins(), 3);
  ASSERT_TRUE(BallGone());
  EXPECT_TRUE(ClearButton()->canClick);

  TapObject("ClearBoardButton");
  const double cleared = engine::Time::time();
  RunFor(0.1);
  EXPECT_EQ(Pins(), 0);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "ClearBoard"));
  EXPECT_EQ(game_->GoldMultiplierText->text, "x 1.0");
  EXPECT_FALSE(ClearButton()->canClick);
  EXPECT_NEAR(ClearButton()->sprite->alpha(), 0.4f, 1e-4);
  EXPECT_NEAR(ClearButton()->text->alpha(), 0.4f, 1e-4);
  // A ball landing during the rest does not wake the button.
  ASSERT_NE(Shoot(), nullptr);
  ASSERT_TRUE(BallGone());
  EXPECT_FALSE(ClearButton()->canClick);
  // A tap in the rest clears nothing and starts no new rest.
  TapAt({0, 5, 0});
  TapObject("ClearBoardButton");
  EXPECT_EQ(Pins(), 1);

  // The rest ends with a ball in flight: grey until the ball is gone.
  ASSERT_TRUE(RunUntil([cleared] { return engine::Time::time() >= cleared + 14.5; }, 15));
  ASSERT_TRUE(ClearButton()->isCountingDown);
  ASSERT_TRUE(Cannon()->canShoot);
  ASSERT_NE(Shoot(), nullptr);
  ASSERT_TRUE(RunUntil([this] { return !ClearButton()->isCountingDown; }, 10));
  EXPECT_FALSE(ClearButton()->canClick);
  ASSERT_NE(Ball(), nullptr);
  ASSERT_TRUE(BallGone());
  EXPECT_TRUE(ClearButton()->canClick);
  EXPECT_NEAR(ClearButton()->sprite->alpha(), 1, 1e-4);
}

TEST_F(BouncingBallGameTest, ABallFoundSlowTwiceGoesEvenIfItMovedInBetween) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  GameObject* ball = Shoot();
  ASSERT_NE(ball, nullptr);
  // Held in the air by the test: the checks come 0.5 s after its first
  // frame and every 1.5 s after.
  auto* body = ball->GetComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  body->set_velocity({0, 0});
  RunFor(0.6);
  EXPECT_TRUE(ball->GetComponent<BouncingBallBall>()->check1) << "found still at 0.5 s";
  // Moving fast at the 2 s check: it stays, still marked.
  body->set_velocity({0.5f, 0});
  RunFor(1.5);
  ASSERT_EQ(Ball(), ball);
  // Still again before the 3.5 s check: it goes then, at most 1.5 s later.
  body->set_velocity({0, 0});
  RunFor(0.3);
  ASSERT_EQ(Ball(), ball);
  ASSERT_TRUE(RunUntil([] { return Ball() == nullptr; }, 1.5));
  Frames(3);
  EXPECT_TRUE(Cannon()->canShoot);
}

TEST_F(BouncingBallGameTest, TimeUpWaitsForTheBallInFlightWhichStillScoresAndNoNewBallFlies) {
  ASSERT_NE(Load("25", "20"), nullptr);
  ASSERT_TRUE(Begin());
  GameTimerScript* timer = game_->CashCounter->GameTimer;
  EXPECT_EQ(timer->timerText->text, "60");
  for (float x : {-1.0f, 1.0f}) TapAt({x, -2, 0});
  ASSERT_NE(Shoot(), nullptr);
  timer->timeLeft = 0.01f;
  Frames(2);
  EXPECT_FALSE(game_->pinner->canPlace);
  RunFor(0.5);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr) << "the ball is still in flight";
  // It scores after time is up.
  GoalOnBall();
  EXPECT_EQ(Cash(), 25);
  ASSERT_TRUE(RunUntil([] { return Ball() == nullptr; }, 15));
  // Between the ball's end and the popup the shoot button fires nothing.
  Frames(3);
  EXPECT_EQ(Shoot(), nullptr);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 25);
  EXPECT_TRUE(popup->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 0);

  // A continue: 10 s, the countdown, and then play as before with the pins,
  // the multiplier and the goal kept. (The popup goes first, as it does when
  // a continue is granted.)
  const Vector3 goal = game_->goal->position();
  RunFor(0.5);
  popup->GetComponent<Popup>()->Close(false);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
  game_->gameObject()->SendMessage("ContinueGame", 10);
  EXPECT_EQ(timer->timerText->text, "10");
  RunFor(2.9);
  EXPECT_FALSE(game_->pinner->canPlace);
  EXPECT_TRUE(timer->isPaused);
  ASSERT_TRUE(RunUntil([this] { return game_->pinner->canPlace; }, 0.5));
  EXPECT_FALSE(timer->isPaused);
  EXPECT_EQ(Pins(), 2);
  EXPECT_EQ(game_->GoldMultiplierText->text, "x 1.1");
  EXPECT_EQ(game_->goal->position(), goal);
  ASSERT_NE(Shoot(), nullptr);
}

TEST_F(BouncingBallGameTest, TimeUpWithTheBoardAtRestOpensTheEndPopupAtOnce) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_TRUE(Begin());
  game_->CashCounter->GameTimer->timeLeft = 0.01f;
  Frames(2);
  Frames(2);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 1));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 0);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
}

TEST_F(BouncingBallGameTest, WithoutTheJobKeysTheGameLogsThemAndItsGoalsPayNothing) {
  ASSERT_NE(Load("25", "150", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Parameters does not contain job_id or user_job_id"));
  ASSERT_TRUE(Begin());
  ASSERT_NE(Shoot(), nullptr);
  GoalOnBall();
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(game_->GoldMultiplierText->text, "x 1.1");
}

}  // namespace
