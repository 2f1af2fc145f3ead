// The rocket job played whole against the loopback backend: from the
// launch keys through the intro and countdown, the first level cleared,
// the lives lost on the second with a restart on the way, a continue
// bought for tickets that replays the second level, the third cleared with
// its multi-rocket, and the end popup, which offers no continue once the
// last level is cleared, to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JobTestSupport.h"
#include "RocketGameSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"

using namespace game;
using engine::GameObject;

namespace {

class RocketJobTest : public job_test::JobTest<rocket_test::RocketGameTest> {
 protected:
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10);
  }
  // Misses with the level's rockets until `lives` are left.
  void MissUntil(int lives) {
    while (Lives() > lives) {
      ASSERT_TRUE(FireAway()) << "lives " << Lives();
      RunFor(1.6);
    }
  }
};

TEST_F(RocketJobTest, ARocketJobFromItsLaunchKeysThroughALostLevelAndAContinueToThePostJobPopup) {
  ASSERT_NE(Load("20", "150"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Rocket engineer");
  EXPECT_EQ(Lives(), 5);
  ASSERT_TRUE(Tap(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()->name()));
  ASSERT_TRUE(LevelUp());

  ASSERT_TRUE(ClearLevel());
  EXPECT_EQ(Cash(), 20);

  // The second level's four rockets all miss: four lives, and the level
  // starts over; the fifth life goes on its second run.
  ASSERT_TRUE(LevelUp());
  MissUntil(1);
  EXPECT_EQ(game_->currentLevel, 1);
  MissUntil(0);
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_TRUE(game_->isPaused);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 20);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 3);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 0);

  // A continue for tickets: three lives and the second level afresh.
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(Lives(), 3);
  ASSERT_TRUE(LevelUp());
  EXPECT_EQ(game_->currentLevel, 1);
  EXPECT_EQ(Queued(), 4);
  EXPECT_EQ(Cash(), 20);
  ASSERT_TRUE(ClearLevel());
  EXPECT_EQ(Cash(), 40);

  // The third opens with the multi-rocket; every target hit ends the job.
  ASSERT_TRUE(LevelUp());
  ASSERT_TRUE(ClearLevel());
  EXPECT_EQ(Cash(), 60);
  ASSERT_TRUE(EndPopupOpen());
  RunFor(1);
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 60);
  EXPECT_FALSE(popup->Success);
  // Every level is cleared: nothing is left to continue, only the finish.
  EXPECT_FALSE(popup->OffersContinue());
  EXPECT_EQ(GameObject::Find("ContinueButton"), nullptr);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob(
      {{"post_job", "1"}, {"earned_cash", "60"}, {"received_diploma", "0"}, {"user_job_id", "601"}},
      {{"earned_cash", "60"}, {"job_id", "24"}}));
}

}  // namespace
