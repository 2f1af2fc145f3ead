// The penalty kick job played whole against the loopback backend: from the
// launch keys through the intro and countdown, goals kicked with the
// pointer, time running out, a continue of 10 s bought for tickets, to the
// end popup's finish and the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JobTestSupport.h"
#include "SoccerGameSupport.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;

namespace {

class SoccerJobTest : public job_test::JobTest<soccer_test::SoccerGameTest> {
 protected:
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
  // A goal: the kick, then the ball back on its spot.
  void Goal(int cashAfter) {
    Kick(kHighLeft);
    ASSERT_TRUE(RunUntil([this, cashAfter] { return Cash() == cashAfter; }, 3));
    ASSERT_TRUE(RunUntil([this] { return game_->ball->canShoot; }, 3));
    RunFor(0.5);
  }
};

TEST_F(SoccerJobTest, APenaltyJobFromItsLaunchKeysThroughAContinueToThePostJobPopup) {
  ASSERT_NE(Load("20", "60"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Penalty taker");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "60");
  MiniGameStartButton* start = engine::FindObjectOfType<MiniGameStartButton>();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(TapThroughCamera(start->gameObject()));
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 6));

  Goal(20);
  Goal(40);

  // Time up at 40 of 60: the end popup, failed, offering 10 s.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_FALSE(game_->canClick);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 40);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 5));

  // One more goal in the extra time makes the 60.
  Goal(60);
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 60);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success);
  RunFor(1);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob({{"post_job", "1"},
                                           {"earned_cash", "60"},
                                           {"received_diploma", "1"},
                                           {"job_id", "27"},
                                           {"user_job_id", "601"}},
                                          {{"earned_cash", "60"}, {"job_id", "27"}}));
}

}  // namespace
