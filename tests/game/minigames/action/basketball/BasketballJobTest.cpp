// Both basketball jobs played whole against the loopback backend, as a
// player plays them: from the launch keys through the intro and countdown,
// baskets and misses dragged up from the ball, to the end popup's finish
// and the city's post-job popup. The timed job earns its diploma in its
// minute; the lives job ends at the third miss, buys a continue that
// brings no life back, ends again at the next miss and is finished without
// the diploma. And a lives job quit with the score it has.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "BasketballGameSupport.h"
#include "JobTestSupport.h"
#include "engine/GameObject.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/LifeScoreScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;

namespace {

class BasketballJobTest : public job_test::JobTest<basketball_test::BasketballGameTest> {
 protected:
  // The intro's start button, its hide animation and the countdown.
  bool StartFromIntro() {
    auto* start = engine::FindObjectOfType<MiniGameStartButton>();
    if (!start || !TapThroughCamera(start->gameObject())) return false;
    return RunUntil([this] { return game_->canClick; }, 6);
  }
  bool EndPopupOpen(double limit = 90) {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, limit, 1.0 / 30);
  }
  // The end popup's finish: the result bundle, then the city and its
  // post-job popup, opened with the job's result.
  void FinishToPostJob(const std::string& earned, const std::string& diploma) {
    RunFor(1);
    ASSERT_NO_FATAL_FAILURE(JobTest::FinishToPostJob(
        {{"post_job", "1"},
         {"earned_cash", earned},
         {"received_diploma", diploma},
         {"user_job_id", "601"}},
        {{"earned_cash", earned}, {"received_diploma", diploma}, {"job_id", "18"}}));
  }
};

TEST_F(BasketballJobTest, ATimedJobFromItsLaunchKeysThroughTheEndPopupToThePostJobPopup) {
  ASSERT_NE(Load(false, "10", "150"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Basketball player");
  ASSERT_TRUE(StartFromIntro());

  // 10, 20, 30 and 30 in a row, a miss, then the streak again from 10.
  const int cashAfter[] = {10, 30, 60, 90};
  for (int cash : cashAfter) {
    Basket();
    EXPECT_EQ(Cash(), cash);
  }
  Miss();
  EXPECT_EQ(Cash(), 90);
  Basket();
  EXPECT_EQ(Cash(), 100);
  Basket();
  Basket();
  EXPECT_EQ(Cash(), 150);

  // The minute runs out; the diploma's 150 is made.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_FALSE(game_->canClick);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 150);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success);
  FinishToPostJob("150", "1");
}

TEST_F(BasketballJobTest, ALivesJobEndsAtTheThirdMissAndAContinueLastsToTheNextMiss) {
  ASSERT_NE(Load(true, "10", "120"), nullptr);
  ASSERT_TRUE(StartFromIntro());
  LifeScoreScript* display = game_->LifeScore;
  Basket();
  Basket();
  for (int miss = 0; miss < 3; ++miss) Miss();
  ASSERT_TRUE(EndPopupOpen(5));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 30);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);

  // A continue for tickets: 10 s that no clock counts, and no life back.
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 5));
  EXPECT_EQ(game_->CashCounter->GameTimer->timeLeft, 10);
  EXPECT_EQ(display->Lives(), 0);
  Basket();
  EXPECT_EQ(display->ScoreAmount(), 40) << "the streak began anew after the misses";
  RunFor(3);
  EXPECT_TRUE(game_->canClick) << "no clock ends the continue";
  Miss();
  ASSERT_TRUE(EndPopupOpen(5));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 40);
  FinishToPostJob("40", "0");
}

// The quit button pays the salary earned so far; in the lives mode that is
// the display's score, though the salary counter is hidden.
TEST_F(BasketballJobTest, QuittingALivesJobPaysItsScore) {
  ASSERT_NE(Load(true, "10", "30"), nullptr);
  ASSERT_TRUE(StartFromIntro());
  Basket();
  Basket();
  ASSERT_EQ(game_->LifeScore->ScoreAmount(), 30);
  ASSERT_TRUE(TapThroughCamera(GameObject::Find("JobExitButton")));
  ASSERT_TRUE(RunUntil([] { return ExitGamePopupScript::Showing(); }, 5));
  RunFor(0.5);
  ASSERT_TRUE(Tap("YesButton"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("30"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  EXPECT_EQ(ParameterPassing::GetParameterBundle().value_or(Bundle{}).at("earned_cash"), "30");
}

}  // namespace
