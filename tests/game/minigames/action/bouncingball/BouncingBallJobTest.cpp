// The pinball job played whole against the loopback backend: from the
// launch keys through the intro and the 3 s before play, pins tapped onto
// the board, balls fired and goals scored, time running out with the
// diploma missed, a continue bought for tickets that keeps the board and
// the multiplier, the diploma made, and the end popup's finish to the
// city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "BouncingBallGameSupport.h"
#include "JobTestSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;

namespace {

class BouncingBallJobTest : public job_test::JobTest<bouncing_ball_test::BouncingBallGameTest> {
 protected:
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
  // A ball fired and scored `goals` times on its way, then gone.
  void ScoreWithOneBall(int goals) {
    ASSERT_TRUE(RunUntil([this] { return Cannon()->canShoot; }, 5));
    ASSERT_NE(Shoot(), nullptr);
    for (int i = 0; i < goals; ++i) GoalOnBall();
    ASSERT_TRUE(BallGone());
  }
};

TEST_F(BouncingBallJobTest, APinballJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("25", "150"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Pinball tester");
  auto* start = engine::FindObjectOfType<MiniGameStartButton>();
  ASSERT_NE(start, nullptr);
  TapAt(start->transform()->position());
  ASSERT_TRUE(RunUntil([this] { return Cannon()->canShoot; }, 6));
  EXPECT_TRUE(engine::GameObject::Find("JobExitButton") != nullptr);

  // Pins on the board, then three goals from one ball: 25, 27, 30.
  for (float x : {-3.0f, 0.0f, 3.0f}) TapAt({x, 1, 0});
  EXPECT_EQ(Pins(), 3);
  ScoreWithOneBall(3);
  EXPECT_EQ(Cash(), 82);

  // Time up: the diploma missed, a continue of 10 s on offer.
  ASSERT_TRUE(EndPopupOpen());
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 82);
  EXPECT_FALSE(popup->Success);
  ASSERT_TRUE(popup->OffersContinue());
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets(10));
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return game_->pinner->canPlace; }, 5));
  // The board and the multiplier were kept: 32, 35, 37 make the diploma.
  EXPECT_EQ(Pins(), 3);
  EXPECT_EQ(game_->GoldMultiplierText->text, "x 1.3");
  ScoreWithOneBall(3);
  EXPECT_EQ(Cash(), 186);

  // Time up again: the diploma earned; the finish goes to the city.
  ASSERT_TRUE(EndPopupOpen());
  popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 186);
  EXPECT_TRUE(popup->Success);
  RunFor(1);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob({{"post_job", "1"},
                                           {"earned_cash", "186"},
                                           {"received_diploma", "1"},
                                           {"user_job_id", "602"},
                                           {"job_id", "20"}},
                                          {{"earned_cash", "186"}, {"received_diploma", "1"}}));
}

}  // namespace
