// The slingshot job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// shots pulled back through the balloons, time running out below the
// diploma, a continue of 10 s bought for tickets, a shot that pops five
// balloons, and the end popup's finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JobTestSupport.h"
#include "SlingshotGameSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class SlingshotJobTest : public job_test::JobTest<slingshot_test::SlingshotGameTest> {
 protected:
  int Cash() const { return game_->CashCounter->CashAmount; }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 70, 1.0 / 30);
  }
  // Balloons of these values in a column on the straight shot's way up,
  // the shot, and the stone back at rest.
  void ShootThrough(std::initializer_list<int> values) {
    float y = -2.4f;
    for (int value : values) {
      PlaceBalloon({0, y, -0.6f}, value);
      y += 1.5f;
    }
    Shoot();
    ASSERT_TRUE(BackAtRest());
    Frames(2);
  }
};

TEST_F(SlingshotJobTest, ASlingshotJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("5", "150"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Balloon popper");
  ASSERT_TRUE(TapThroughCamera(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()));
  ASSERT_TRUE(RunUntil([this] { return !Stone()->paused; }, 6));
  GameTimerScript* timer = game_->CashCounter->GameTimer;
  EXPECT_NEAR(timer->timeLeft, 60, 0.1);

  // The Part's shot of 5, 8 and 4: 5 + 16 + 12; then a balloon alone.
  ShootThrough({5, 8, 4});
  EXPECT_EQ(Cash(), 33);
  ShootThrough({9});
  EXPECT_EQ(Cash(), 42);
  // A shot that misses: the straight one with nothing in its way.
  Shoot();
  ASSERT_TRUE(BackAtRest());
  EXPECT_EQ(Cash(), 42);

  // Time up below the diploma: the stone frozen, the end popup with 10 s.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_TRUE(Stone()->paused);
  EXPECT_FALSE(game_->JobExitButton->gameObject()->activeSelf());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 42);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);
  // No pull while it is up.
  const Vector3 rest = SlingshotScene::kStoneAt;
  Press(rest);
  MoveTo(rest + kStraightDown, 10);
  Release(rest + kStraightDown);
  EXPECT_FALSE(Stone()->thrown);

  // The continue, for 3 tickets of 5.
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(timer->timerText->text, "10");
  EXPECT_TRUE(Stone()->paused) << "the stone waits for the countdown";
  ASSERT_TRUE(RunUntil([this] { return !Stone()->paused; }, 5));
  EXPECT_NEAR(timer->timeLeft, 10, 0.2);
  EXPECT_TRUE(RunUntil([this] { return game_->JobExitButton->gameObject()->activeSelf(); }, 0.2));
  EXPECT_EQ(Cash(), 42);

  // Five of 12 in one shot: 12 + 24 + 36 + 48 + 60, past the diploma.
  ShootThrough({12, 12, 12, 12, 12});
  EXPECT_EQ(Cash(), 222);

  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 222);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success);
  RunFor(1);
  ASSERT_NO_FATAL_FAILURE(
      FinishToPostJob({{"post_job", "1"},
                       {"earned_cash", "222"},
                       {"received_diploma", "1"},
                       {"job_id", "26"},
                       {"user_job_id", "601"}},
                      {{"earned_cash", "222"}, {"received_diploma", "1"}, {"job_id", "26"}}));
}

}  // namespace
