// The locksmith job played whole against the loopback backend: from the
// launch keys through the intro and countdown, picks until time runs out
// below the minimum with the padlock shaking, a continue of ten seconds
// bought for tickets in which the dot keeps its speed and the salary
// stays, the minimum reached with the lock breaking open, and the end
// popup's finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JobTestSupport.h"
#include "LocksmithGameSupport.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/GameTimerScript.h"

using namespace game;

namespace {

class LocksmithJobTest : public job_test::JobTest<locksmith_test::LocksmithGameTest> {
 protected:
  bool EndPopupOpen(double limit) {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, limit);
  }
};

TEST_F(LocksmithJobTest, ALocksmithJobFromItsLaunchKeysThroughAContinueToThePostJobPopup) {
  ASSERT_NE(Load("10", "60"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Locksmith");
  EXPECT_FLOAT_EQ(GameTimerScript::Instance()->timeLeft, 80);
  ASSERT_TRUE(Tap(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()->name()));
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 10));

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Hit());
  EXPECT_EQ(Cash(), 30);
  ASSERT_TRUE(RunUntil([this] { return Dot()->direction == 0; }, 82));
  EXPECT_EQ(game_->padLockAnimator->currentStateName(), LocksmithController::kPadWiggle);
  ASSERT_TRUE(EndPopupOpen(1));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 30);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);

  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 4));
  EXPECT_FLOAT_EQ(Dot()->speed, 175) << "the dot keeps its speed";
  EXPECT_EQ(Cash(), 30);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Hit(5));
  EXPECT_EQ(Cash(), 60);
  ASSERT_TRUE(EndPopupOpen(12));
  EXPECT_EQ(game_->padLockAnimator->currentStateName(), LocksmithController::kBreak);
  RunFor(1);
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 60);
  EXPECT_TRUE(popup->Success);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob(
      {{"post_job", "1"}, {"earned_cash", "60"}, {"received_diploma", "1"}, {"user_job_id", "801"}},
      {{"earned_cash", "60"}, {"job_id", "31"}}));
}

}  // namespace
