// The locksmith game's rules: the dot's speed after hits and misses, the
// strict overlap of dot and pin, the pin's next spot ahead of the dot, the
// lock breaking open or shaking at time up, and a scene loaded without its
// job keys.
#include <gtest/gtest.h>

#include <cmath>

#include "LocksmithGameSupport.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

using namespace game;

namespace {

class LocksmithRulesTest : public locksmith_test::LocksmithGameTest {
 protected:
  // The dot and the pin held still at these angles.
  void Pose(float dot, float pin) {
    Dot()->direction = 0;
    Dot()->rotZ = dot;
    engine::Tweens::KillAll();
    Pin()->transform()->set_localEulerAngles({0, 0, pin});
    Frames(1);
  }
};

TEST_F(LocksmithRulesTest, HitsRaiseTheDotBy25UpTo300AndTurnItBackEachTime) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  EXPECT_FLOAT_EQ(Dot()->originalSpeed, 100);
  EXPECT_EQ(Dot()->direction, -1);
  const float expected[] = {125, 150, 175, 200, 225};
  float way = -1;
  for (float speed : expected) {
    SCOPED_TRACE(speed);
    ASSERT_TRUE(Hit());
    way = -way;
    EXPECT_FLOAT_EQ(Dot()->speed, speed);
    EXPECT_EQ(Dot()->direction, way);
  }
  EXPECT_EQ(Cash(), 50);

  Dot()->speed = 290;
  ASSERT_TRUE(Hit());
  EXPECT_FLOAT_EQ(Dot()->speed, 300) << "not 315";
  ASSERT_TRUE(Hit());
  EXPECT_FLOAT_EQ(Dot()->speed, 300);
  EXPECT_EQ(Cash(), 70);
}

TEST_F(LocksmithRulesTest, AMissStopsTheDotWhichRegainsItsStartingSpeedWithinASecond) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(Hit());
  ASSERT_TRUE(Hit());
  ASSERT_FLOAT_EQ(Dot()->speed, 150);
  ASSERT_TRUE(Miss());
  EXPECT_LT(Dot()->speed, 10);
  EXPECT_FALSE(Dot()->canReset);
  EXPECT_EQ(game_->padLockAnimator->currentStateName(), LocksmithController::kPadWiggle);
  RunFor(0.5);
  const float halfway = Dot()->speed;
  EXPECT_GT(halfway, 20);
  EXPECT_LT(halfway, 80);
  // A miss during the ramp leaves the speed to it.
  ASSERT_TRUE(Miss());
  EXPECT_GE(Dot()->speed, halfway);
  RunFor(0.55);
  EXPECT_FLOAT_EQ(Dot()->speed, 100) << "back to the start, not to 150";
  EXPECT_TRUE(Dot()->canReset);
  EXPECT_EQ(Cash(), 20);
}

// The dot's half width is 8 and the pin's 6: they overlap while their
// angles are less than 14 apart.
TEST_F(LocksmithRulesTest, TheDotAndThePinOverlapOnlyStrictlyInsideTheirWidths) {
  const struct {
    float dot;
    float pin;
    bool inside;
  } cases[] = {
      {50, 64, false},   {50, 63.9f, true}, {50, 36, false},
      {50, 36.1f, true}, {50, 50, true},    {-310, 64, false},
  };
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  RunFor(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dot << " against " << c.pin);
    Pose(c.dot, c.pin);
    EXPECT_EQ(Dot()->IsInsideDot(), c.inside);
    EXPECT_EQ(Dot()->sprite->color().r == 0, c.inside) << "green while inside";
  }
  // A tap on the very edge is a miss: no pay, and the dot stops.
  Pose(50, 64);
  Dot()->direction = 1;
  Dot()->speed = 0.0f;
  Press();
  EXPECT_EQ(Cash(), 0);
  EXPECT_FALSE(Dot()->canReset);
}

TEST_F(LocksmithRulesTest, ThePinsNextSpotWrapsRoundTheCircleAndKeeps20DegreesFromItsTop) {
  const struct {
    float from;
    float step;
    float to;
  } cases[] = {
      {300, 200, 140}, {30, -100, 290}, {100, -90, 20}, {100, 245, 340}, {200, 90, 290},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.step);
    EXPECT_FLOAT_EQ(LocksmithPin::NextAngle(c.from, c.step), c.to);
  }
  // A hit sends the pin ahead of the dot's new way, 90 to 249 degrees on.
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  RunFor(1);
  for (int i = 0; i < 4; ++i) {
    const float from = LocalAngle(*Pin()->transform());
    ASSERT_TRUE(Hit());
    RunFor(0.7);
    const float to = LocalAngle(*Pin()->transform());
    float moved = Dot()->direction * (to - from);
    if (moved < 0) moved += 360;
    EXPECT_TRUE((moved >= 90 && moved <= 249) || to == 20 || to == 340) << from << " to " << to;
    EXPECT_GE(to, 20);
    EXPECT_LE(to, 340);
  }
}

// A salary equal to the minimum is a success: the lock breaks open.
TEST_F(LocksmithRulesTest, AtTimeUpTheLockBreaksOpenForTheMinimumAndShakesBelowIt) {
  const struct {
    const char* minimum;
    bool success;
    const char* padLock;
  } cases[] = {{"30", true, LocksmithController::kBreak},
               {"40", false, LocksmithController::kPadWiggle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minimum);
    ASSERT_NE(Load("10", c.minimum), nullptr);
    ASSERT_TRUE(Begin());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Hit());
    ASSERT_TRUE(RunUntil([this] { return !game_->canClick; }, 81));
    ASSERT_TRUE(RunUntil([this] { return Dot()->direction == 0; }, 3));
    EXPECT_EQ(game_->padLockAnimator->currentStateName(), c.padLock);
    EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr);
    ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 1));
    MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
    EXPECT_EQ(popup->Earned, 30);
    EXPECT_EQ(popup->Success, c.success);
    EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);
    EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 0);
    // Taps under the popup pick nothing.
    const float angle = Dot()->rotZ;
    Press();
    EXPECT_EQ(Cash(), 30);
    EXPECT_EQ(Dot()->rotZ, angle);
  }
}

TEST_F(LocksmithRulesTest, WithoutItsJobKeysTheSceneLogsTheMissingKeysAndStillPlays) {
  ASSERT_NE(Load("10", "60", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(RunUntil([this] { return Dot()->IsInsideDot(); }, 8));
  Press();
  EXPECT_EQ(Cash(), 0);
  EXPECT_FLOAT_EQ(Dot()->speed, 125);
}

}  // namespace
