// The memory job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// rounds won by tapping the lit cells (one lost on the way), time running
// out short of the diploma, a continue bought for tickets that keeps the
// count and the salary, and the finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JobTestSupport.h"
#include "RememberGameSupport.h"
#include "engine/Time.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"

using namespace game;

namespace {

class RememberJobTest : public job_test::JobTest<remember_test::RememberGameTest> {
 protected:
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
  // Lets the lit cells go blank first, as a player who remembers them.
  void WinAfterLighting() {
    RunFor(RememberController::kLitSeconds + 0.1);
    WinRound();
  }
};

TEST_F(RememberJobTest, AMemoryJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("10", "120"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Museum guard");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "60");
  ASSERT_TRUE(Tap("MiniGameStartButton"));
  ASSERT_TRUE(RunUntil([this] { return game_->isFlashing; }, 6));
  EXPECT_TRUE(game_->musicSource->isPlaying());

  // Four rounds won (3, 3, 4 and 4 cells), one of 5 lost, one of 5 won.
  for (int cells : {3, 3, 4, 4}) {
    ASSERT_EQ(static_cast<int>(Lit().size()), cells);
    WinAfterLighting();
    ASSERT_TRUE(NextRound());
  }
  ASSERT_EQ(Cash(), 40);
  ASSERT_EQ(static_cast<int>(Lit().size()), 5);
  RunFor(2.1);
  TapCell(Unlit().front());
  EXPECT_EQ(Cash(), 30);
  ASSERT_TRUE(NextRound());
  ASSERT_EQ(static_cast<int>(Lit().size()), 5);
  WinAfterLighting();
  EXPECT_EQ(Cash(), 40);

  // Then no more taps: time runs out at 40 of 120.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 40);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  // The countdown, then a round a second later with the count kept.
  ASSERT_TRUE(RunUntil([this] { return game_->isFlashing; }, 6));
  EXPECT_NEAR(game_->CashCounter->GameTimer->timeLeft, 9, 0.2);
  EXPECT_EQ(static_cast<int>(Lit().size()), 5);
  WinAfterLighting();
  EXPECT_EQ(Cash(), 50);

  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 50);
  RunFor(1);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob({{"post_job", "1"},
                                           {"earned_cash", "50"},
                                           {"received_diploma", "0"},
                                           {"job_id", "23"},
                                           {"user_job_id", "701"}},
                                          {{"earned_cash", "50"}}));
}

}  // namespace
