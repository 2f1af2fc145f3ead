// The slicing job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// fruit cut by finger strokes as they come up and one obstacle cut on
// purpose, time running out short of the diploma, a continue bought for
// tickets, the diploma's salary cut in the extra seconds, and the finish
// to the city's post-job popup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "JobTestSupport.h"
#include "SliceGameSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class SliceJobTest : public job_test::JobTest<slice_test::SliceGameTest> {
 protected:
  static bool InView(const SliceObject* o) {
    const Vector3 at = o->transform()->position();
    return at.y > -4.5f && at.y < 4 && std::abs(at.x) < 2.6f;
  }
  // Plays on until the end popup is up or `enough` says so, cutting each
  // fruit in view that no obstacle is near, or else the obstacles in view.
  void Play(const std::function<bool()>& enough, bool obstacles = false) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (MiniGameEndedPopup::Instance() || enough()) return;
      if (game_->isPaused) {
        Frames(1);
        continue;
      }
      SliceObject* target = nullptr;
      for (SliceObject* bomb : Flying(true))
        if (obstacles && InView(bomb)) target = bomb;
      if (!obstacles)
        for (SliceObject* fruit : Flying(false)) {
          if (!InView(fruit)) continue;
          bool clear = true;
          for (SliceObject* bomb : Flying(true))
            clear = clear && std::abs(bomb->transform()->position().x -
                                      fruit->transform()->position().x) > 1.5f;
          if (clear) {
            target = fruit;
            break;
          }
        }
      if (target)
        Cut(target);
      else
        Frames(1);
    }
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 60, 1.0 / 30);
  }
};

TEST_F(SliceJobTest, ASliceJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("5", "150"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Fruit vendor");
  EXPECT_EQ(intro->IntroText->text, "Slice the fruit, not the bombs");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "40");
  ASSERT_NO_FATAL_FAILURE(PressStartButton());
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 6));

  // Fruit as they come, to 140; then the next obstacle, which costs 25;
  // then nothing more till the time is up.
  Play([this] { return Cash() >= 140; });
  ASSERT_EQ(MiniGameEndedPopup::Instance(), nullptr) << "earned " << Cash();
  const int before = Cash();
  Play([&] { return Cash() != before; }, true);
  EXPECT_EQ(Cash(), before - 25);
  const int firstRound = Cash();
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, firstRound);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);

  // Ten more seconds for 3 tickets.
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 5));
  EXPECT_EQ(ServerTickets(), 2);
  EXPECT_EQ(Cash(), firstRound);

  // Every fruit now, to the end of the extra seconds.
  Play([] { return false; });
  ASSERT_TRUE(EndPopupOpen());
  const int earned = Cash();
  ASSERT_GE(earned, 150);
  ASSERT_NO_FATAL_FAILURE(FinishWithDiploma(earned, "25", "601"));
}

}  // namespace
