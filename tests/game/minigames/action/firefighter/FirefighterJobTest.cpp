// The firefighter job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// the jet held over the biggest fire until each is out, time running out,
// a continue bought for tickets, and the finish to the city's post-job
// popup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "FirefighterGameSupport.h"
#include "JobTestSupport.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

class FirefighterJobTest : public job_test::JobTest<firefighter_test::FirefighterGameTest> {
 protected:
  // Holds the finger under the biggest fire of at least `ripe` until the
  // end popup is up, lifting it while there is none; counts the fires put
  // out.
  int Play(float ripe = 0) {
    int putOut = 0;
    bool down = false;
    for (int frame = 0; frame < 60 * 90 && !MiniGameEndedPopup::Instance(); ++frame) {
      int target = -1;
      for (int i : Burning())
        if (Size(i) >= ripe - 0.001f && (target < 0 || Size(i) > Size(target))) target = i;
      const size_t before = Burning().size();
      if (target >= 0 && game_->WaterBeam->allowMove) {
        const engine::Vector2 at = OnScreen(FingerFor(target));
        if (!down)
          world().input().PointerDown(at);
        else
          world().input().PointerMove(at);
        down = true;
      } else if (down) {
        world().input().PointerUp(OnScreen(FingerFor(0)));
        down = false;
      }
      const int cash = Cash();
      Frames(1);
      if (Cash() > cash && Burning().size() <= before) ++putOut;
    }
    if (down) world().input().PointerUp(OnScreen(FingerFor(0)));
    Frames(1);
    return putOut;
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 60, 1.0 / 30);
  }
};

TEST_F(FirefighterJobTest,
       AFirefighterJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("15", "85"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Firefighter");
  EXPECT_EQ(intro->IntroText->text, "Put out the fires");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "40");
  ASSERT_GE(game_->Windows.size(), 5u);
  ASSERT_NO_FATAL_FAILURE(PressStartButton());
  ASSERT_TRUE(RunUntil([this] { return game_->WaterBeam->allowMove; }, 7));

  // Each fire once it has grown to half size, as a good player does.
  const int firstFires = Play(0.5f);
  ASSERT_TRUE(EndPopupOpen());
  const int firstRound = Cash();
  EXPECT_GE(firstFires, 10);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, firstRound);
  // The diploma's salary is a little beyond one round's play.
  ASSERT_LT(firstRound, 85);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  // Play is over: the jet goes down and takes no more aim; no new fires.
  EXPECT_FALSE(game_->WaterBeam->allowMove);
  const size_t burningAtEnd = Burning().size();
  RunFor(4);
  EXPECT_EQ(Burning().size(), burningAtEnd);
  EXPECT_LT(game_->WaterBeam->transform()->position().y, -6);

  // Ten more seconds for 3 tickets; fires still burning burn on.
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return game_->WaterBeam->allowMove; }, 6));
  EXPECT_EQ(ServerTickets(), 2);
  EXPECT_EQ(Cash(), firstRound);
  EXPECT_GE(Burning().size(), burningAtEnd);
  // The fires start slowly again: 3 s, less a tenth for the fire lit as
  // the countdown ended, unless that draw was the window put out last.
  EXPECT_TRUE(std::abs(game_->WaitTime - 2.7f) < 1e-4f || std::abs(game_->WaitTime - 3) < 1e-4f)
      << game_->WaitTime;

  Play(0.5f);
  ASSERT_TRUE(EndPopupOpen());
  const int earned = Cash();
  ASSERT_GE(earned, 85);
  ASSERT_NO_FATAL_FAILURE(FinishWithDiploma(earned, "88", "701"));
}

}  // namespace
