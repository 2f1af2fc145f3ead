// The milkshake job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// the glass dragged under whichever stream is pouring, the glass put aside
// short of the diploma until time is up, a continue bought for tickets that
// keeps the glass's fill, the puddles and the salary and starts two fresh
// streams, the diploma's glass caught in the extra seconds, and the finish
// to the city's post-job popup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "JobTestSupport.h"
#include "MilkshakeGameSupport.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/GameTimerScript.h"

using namespace game;

namespace {

// Under no outlet.
constexpr float kAside = -0.6f;

class MilkshakeJobTest : public job_test::JobTest<milkshake_test::MilkshakeGameTest> {
 protected:
  // Plays on until the end popup is up or `enough` says so: the finger
  // holds the glass under the pouring outlet nearest to it, and lets go
  // while there is none or the glass is away.
  void Play(const std::function<bool()>& enough) {
    bool down = false;
    for (int frame = 0; frame < 90 * 60; ++frame) {
      if (MiniGameEndedPopup::Instance() || enough()) break;
      Piece* target = nullptr;
      for (Piece* p : Outlets())
        if (p->pourToGlass &&
            (!target || std::abs(p->transform()->position().x - GlassX()) <
                            std::abs(target->transform()->position().x - GlassX())))
          target = p;
      if (target && game_->canClick) {
        const float x = target->transform()->position().x;
        if (!down) world().input().PointerDown(OnScreen({x, 0, 0}));
        MoveFinger(x);
        down = true;
      } else if (down) {
        world().input().PointerUp(OnScreen({GlassX(), 0, 0}));
        down = false;
      }
      Frames(1);
    }
    if (down) Release(GlassX());
  }
  // The glass put where nothing lands, held there against its way home.
  void PutAside() {
    Press(kAside);
    RunUntil([this] { return game_->canClick && std::abs(GlassX() - kAside) < 1e-3f; }, 3);
    Release(kAside);
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 70, 1.0 / 30);
  }
};

TEST_F(MilkshakeJobTest, AMilkshakeJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("15", "120"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Milkshake maker");
  EXPECT_EQ(intro->IntroText->text, "Catch the milkshake in the glass");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "60");
  EXPECT_TRUE(game_->musicSource->enabled());
  ASSERT_NO_FATAL_FAILURE(PressStartButton());
  EXPECT_FALSE(game_->canClick) << "the countdown first";
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 6));

  // Seven glasses, then the glass aside till the time is up.
  Play([this] { return Cash() >= 105; });
  ASSERT_EQ(MiniGameEndedPopup::Instance(), nullptr) << "earned " << Cash();
  EXPECT_EQ(Cash(), 105);
  PutAside();
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 105);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  for (Piece* p : Pieces()) EXPECT_FALSE(p->pourToGlass || p->poured) << p->gameObject()->name();
  const float fill = glass_->amount;
  const size_t puddles = Puddles();
  EXPECT_GT(puddles, 0u);

  // Ten more seconds for 3 tickets.
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 5));
  EXPECT_EQ(ServerTickets(), 2);
  EXPECT_EQ(Cash(), 105);
  EXPECT_EQ(glass_->amount, fill);
  EXPECT_EQ(Puddles(), puddles);
  Frames(2);
  int pouring = 0;
  for (Piece* p : Pieces())
    if (p->type == Piece::Type::Start && p->liquidObject->transform()->localScale().y > 0)
      ++pouring;
  EXPECT_EQ(pouring, 2) << "two fresh streams";

  // Every stream now, to the end of the extra seconds.
  Play([] { return false; });
  ASSERT_TRUE(EndPopupOpen());
  const int earned = Cash();
  ASSERT_GE(earned, 120);
  ASSERT_NO_FATAL_FAILURE(FinishWithDiploma(earned, "28", "701"));
}

}  // namespace
