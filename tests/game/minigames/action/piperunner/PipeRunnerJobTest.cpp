// The pipe runner job played whole against the loopback backend: from the
// launch keys through the intro and countdown, gold and blockers met in the
// tube through the physics contacts, the last life lost, a continue of two
// lives bought for tickets, to the end popup's finish and the city's
// post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JobTestSupport.h"
#include "PipeRunnerGameSupport.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"

using namespace game;
using engine::GameObject;

namespace {

class PipeRunnerJobTest : public job_test::JobTest<pipe_test::PipeRunnerGameTest> {
 protected:
  // Flies into an item put on the runner's line.
  void Gold(int cashAfter) {
    PlaceAhead(PipeRunnerScene::kGoldNugget);
    ASSERT_TRUE(RunUntil([this, cashAfter] { return Cash() == cashAfter; }, 5));
  }
  void Crash(int livesAfter) {
    PlaceAhead(PipeRunnerScene::kBlocker);
    ASSERT_TRUE(RunUntil([this, livesAfter] { return Lives() == livesAfter; }, 5));
    if (livesAfter > 0) {
      ASSERT_TRUE(RunUntil([this] { return !Player()->stunned; }, 3));
    }
  }
};

TEST_F(PipeRunnerJobTest, APipeRunnerJobFromItsLaunchKeysThroughAContinueToThePostJobPopup) {
  ASSERT_NE(Load("10", "60"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Pipe runner");
  ASSERT_TRUE(TapThroughCamera(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()));
  ASSERT_TRUE(Flying());
  EXPECT_TRUE(GameObject::Find("JobExitButton"));

  Gold(10);
  Gold(20);
  Gold(30);
  for (int lives = 4; lives >= 0; --lives) Crash(lives);

  // The last life at 30 of 60: the end popup, failed, offering two lives.
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 2));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 30);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(Lives(), 2);
  ASSERT_TRUE(Flying());

  // Three more nuggets make the 60, and the two lives go.
  Gold(40);
  Gold(50);
  Gold(60);
  Crash(1);
  Crash(0);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 2));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 60);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success);
  RunFor(1);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob({{"post_job", "1"},
                                           {"earned_cash", "60"},
                                           {"received_diploma", "1"},
                                           {"job_id", "30"},
                                           {"user_job_id", "701"}},
                                          {{"earned_cash", "60"}, {"job_id", "30"}}));
}

}  // namespace
