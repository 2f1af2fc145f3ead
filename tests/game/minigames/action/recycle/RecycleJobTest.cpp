// The recycling job played whole against the loopback backend, the way a
// player plays it: from the launch keys through its own intro and the
// countdown, pieces dragged onto their bins as they come (one onto a wrong
// bin), time running out, a continue bought for tickets whose ten seconds
// throw a piece every 0.6 s, and the finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "JobTestSupport.h"
#include "RecycleGameSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

class RecycleJobTest : public job_test::JobTest<recycle_test::RecycleGameTest> {
 protected:
  // A piece in flight or at rest on the screen that the hand may take.
  RecycleTrash* InReach() const {
    for (RecycleTrash* piece : engine::FindObjectsOfType<RecycleTrash>()) {
      if (!piece->gameObject()->activeInHierarchy() || !piece->collider2d) continue;
      const Vector3 at = piece->transform()->position();
      if (piece->canBePickedUp && !piece->mouseHasBeenDown && std::abs(at.x) < 2.4f && at.y > -3.5f)
        return piece;
    }
    return nullptr;
  }
  static const char* BinFor(const std::string& kind) {
    for (const auto& bin : RecycleScene::kBins)
      if (kind == bin[1]) return bin[0];
    return "TrashBin";
  }
  // Plays for `seconds`, sorting the pieces as they come into reach, at
  // most `most` of them; what they paid by the pieces' kinds.
  int Sort(double seconds, int most) {
    int paid = 0;
    const double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until && most > 0) {
      RecycleTrash* piece = InReach();
      if (!piece) {
        Frames(1);
        continue;
      }
      const std::string kind = piece->collectName;
      paid += kind == "glass" ? 22 : kind == RecycleTrash::kBombKind ? 0 : 15;
      Drop(piece, BinFor(kind));
      --most;
    }
    return paid;
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
};

TEST_F(RecycleJobTest, ARecyclingJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("15", "200"), nullptr);
  ASSERT_TRUE(Tap("RecycleStartButton"));
  ASSERT_TRUE(RunUntil([this] { return GameTimerRunning(); }, 6));
  GameTimerScript* timer = game_->CashCounter->GameTimer;
  EXPECT_NEAR(timer->timeLeft, 60, 0.1);

  // Six pieces sorted right, then a newspaper onto the plastic bin.
  int expected = Sort(30, 6);
  ASSERT_EQ(Cash(), expected);
  ASSERT_GT(expected, 7);
  RecycleTrash* wrong = nullptr;
  ASSERT_TRUE(RunUntil(
      [this, &wrong] {
        wrong = InReach();
        return wrong && wrong->collectName == "paper";
      },
      20));
  Drop(wrong, "PlasticBin");
  expected -= 7;
  EXPECT_EQ(Cash(), expected);

  // Time up with the diploma far off: the end popup offers ten seconds.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, expected);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  ASSERT_TRUE(RunUntil([this] { return GameTimerRunning(); }, 5));
  EXPECT_NEAR(timer->timeLeft, 10, 0.2);
  EXPECT_FALSE(game_->isPaused);

  // The continue's pieces come every 0.6 s from 1 s in; every one sorted.
  const int before = game_->positionNumber;
  expected += Sort(10.5, 1000);
  EXPECT_EQ(Cash(), expected);
  // At 1, 1.6 ... 9.4 s, and one at 10 s unless time is up first.
  EXPECT_GE(game_->positionNumber - before, 15);
  EXPECT_LE(game_->positionNumber - before, 16);

  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, expected);
  const bool diploma = expected >= 200;
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Success, diploma);
  RunFor(1);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob({{"post_job", "1"},
                                           {"earned_cash", std::to_string(expected)},
                                           {"received_diploma", diploma ? "1" : "0"},
                                           {"job_id", "22"},
                                           {"user_job_id", "601"}},
                                          {{"earned_cash", std::to_string(expected)}}));
}

}  // namespace
