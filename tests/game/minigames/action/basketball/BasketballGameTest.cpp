// The basketball job on its court: the streak's pay and what ends it, the
// hoop's moves as the earnings grow, a basket counting only on the way
// down, a ball in the air when time runs out, the lives mode's lost lives,
// and the net following the hoop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BasketballGameSupport.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "game/minigames/action/basketball/BasketballNetString.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/LifeScoreScript.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

using BasketballGameTest = basketball_test::BasketballGameTest;

// Only x and y are compared, each against the slack on its own, so a difference in depth never
// fails a check.
bool Near(Vector3 a, Vector3 b, float slack = 1e-3f) {
  return std::abs(a.x - b.x) < slack && std::abs(a.y - b.y) < slack;
}

// A basket pays the salary of 10 times the streak, which stops growing at three: four in a row
// bring 10, 20, 30 and 30, or 90 in all. Both a miss and an aim given up must put the next basket
// back to a plain 10.
TEST_F(BasketballGameTest, BasketsInARowPayTheStreakAndAMissOrAGivenUpAimStartsItOver) {
  BasketballController* game = Load(false, "10");
  GameTimerScript* timer = game->CashCounter->GameTimer;
  EXPECT_EQ(timer->timerText->text, "60");
  EXPECT_FALSE(game->LifeScore->gameObject()->activeSelf()) << "the timed mode pays on the counter";
  ASSERT_TRUE(Begin());
  // Play opens: the clock runs, the quit button is up, the hand drags up
  // from the ball.
  EXPECT_FALSE(timer->isPaused);
  EXPECT_TRUE(game->JobExitButton->gameObject()->activeSelf());
  EXPECT_TRUE(game->MiniGameHelp->active);
  EXPECT_TRUE(Near(game->MiniGameHelp->checkPos, BasketballScene::kBallAt));

  // The first basket leaves the hoop where it is; the one that makes 30
  // moves it.
  Basket();
  EXPECT_EQ(Cash(), 10);
  EXPECT_FALSE(game->goal->Gliding());
  EXPECT_TRUE(Near(HoopAt(), BasketballGoal::kStartPosition));
  // The cash column is the running total after the throw, not its pay, so the rows depend on their
  // order and on the 10 already earned. After the miss at 90, the next two baskets pay 10 and 20,
  // which gives 100 and 120.
  const struct {
    const char* what;
    bool basket;
    int cash;
  } throws[] = {
      {"the second basket", true, 30},        {"the third", true, 60},
      {"the fourth, at the cap", true, 90},   {"a miss", false, 90},
      {"a basket after the miss", true, 100}, {"and one more", true, 120},
  };
  for (const auto& t : throws) {
    SCOPED_TRACE(t.what);
    // A basket first waits for the hoop to stop gliding, because the aim is worked out from where
    // the hoop stands at the press. Either kind of throw returns once the ball is back at its
    // start. A wait that times out fails the test but leaves only the helper, so the loop goes on
    // to the next row.
    Throw(t.basket);
    EXPECT_EQ(Cash(), t.cash);
  }
  EXPECT_FALSE(Near(game->goal->newPos, BasketballGoal::kStartPosition));

  // A drag shorter than a unit, let go: no throw, the ball back at once,
  // and the streak over.
  Drag({0, 0.8f, 0}, 10);
  EXPECT_FALSE(Ball()->thrown);
  EXPECT_TRUE(BallReady());
  Basket();
  // Two baskets had followed the miss, so a streak that outlived the short drag would pay 30 here
  // and make 150.
  EXPECT_EQ(Cash(), 130);
}

// The earnings after the basket decide how far the hoop may go, so each limit is tried from both
// sides: 19 and 20 become 29 and 30, 89 and 90 become 99 and 100, 139 and 140 become 149 and 150.
TEST_F(BasketballGameTest, TheHoopStaysBelow30AndAfterwardsMovesFurtherFrom100And150) {
  BasketballController* game = Load(false, "10");
  ASSERT_TRUE(Begin());
  const struct {
    int cashBefore;  // a basket of 10 follows
    float reach;     // 0: the hoop stays
    float within;    // some of the moves go beyond this
  } cases[] = {
      {19, 0, 0}, {20, 1, 0}, {89, 1, 0}, {90, 2, 1}, {139, 2, 1}, {140, 4, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("a basket at " + std::to_string(c.cashBefore));
    float widest = 0;
    // The hoop's destination varies from draw to draw, and one draw may land close to the middle.
    // Every draw must keep within the reach, but only the widest of the 24 has to pass the reach
    // of the step before.
    for (int draw = 0; draw < 24; ++draw) {
      game->goal->MoveToStartPosition();
      ASSERT_TRUE(RunUntil([game] { return !game->goal->Gliding(); }, 2));
      game->CashCounter->SetCash(c.cashBefore);
      // Score is called directly, with no throw to end the streak, so the multiplier is set back
      // by hand to make each basket pay exactly 10.
      Ball()->multiplier = 1;
      game->Score();
      EXPECT_EQ(Cash(), c.cashBefore + 10);
      if (c.reach == 0) {
        EXPECT_FALSE(game->goal->Gliding());
        // One draw is enough when the hoop stays. This leaves only the loop over draws, and the
        // check on the widest move is then skipped, since zero could not pass it.
        break;
      }
      // This is where the glide is heading, already set when Score returns, while the hoop itself
      // is still on its way.
      const Vector3 to = game->goal->newPos;
      EXPECT_LE(std::abs(to.x), c.reach);
      EXPECT_GE(to.y, BasketballGoal::kMinY);
      EXPECT_LE(to.y, BasketballGoal::kMaxY);
      widest = std::max(widest, std::abs(to.x));
      // The glide takes half a second and ends there.
      RunFor(0.55);
      EXPECT_TRUE(Near(HoopAt(), to));
    }
    if (c.reach > 0) {
      EXPECT_GT(widest, c.within);
    }
  }
}

// The zone and rim positions are taken once, so the hoop must not move between cases. The two
// paying cases bring 20 in all, which stays below the 30 that sets the hoop moving.
TEST_F(BasketballGameTest, ABallScoresOnlyFallingSwishesWhenFastAndRingsOnTheRimOnlyFalling) {
  BasketballController* game = Load(false, "10");
  ASSERT_TRUE(Begin());
  const Vector3 zone = HoopAt() + BasketballScene::kZoneAt;
  const Vector3 rim = HoopAt() + Vector3{BasketballScene::kRimHalfWidth, 0, 0};
  const struct {
    const char* what;
    Vector3 from;
    float speed;  // upward
    int pay;
    bool swish;
    bool rim;
  } cases[] = {
      {"rising through the zone", zone + Vector3{0, -1.5f, 0}, 8, 0, false, false},
      {"falling into it", zone + Vector3{0, 1, 0}, -8, 10, false, false},
      {"falling into it fast", zone + Vector3{0, 1, 0}, -12, 10, true, false},
      {"rising through the rim", rim + Vector3{0, -1.5f, 0}, 8, 0, false, false},
      {"falling onto the rim", rim + Vector3{0, 1, 0}, -8, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RunUntil([this] { return BallReady(); }, 3));
    // A sound left over from the case before would still read as playing, so both are silenced
    // before the ball is let go.
    game->netSource->Stop();
    Ball()->basketballBounce->Stop();
    // Without this the second paying case would pay 20 instead of 10, and the total of 30 would
    // move the hoop away from the positions taken above.
    Ball()->multiplier = 1;
    const int before = Cash();
    // Thrown, without gravity, straight up or down.
    Ball()->thrown = true;
    // With no gravity the speed stays as set until the ball touches something. In the quarter
    // second that follows, a speed of 8 covers 2 units: from 1 above the zone to 1 below it, or
    // from 1.5 below to 0.5 above.
    Ball()->body->gravityScale = 0;
    Ball()->transform()->set_position(c.from);
    Ball()->body->set_velocity({0, c.speed});
    // Long enough to pass the zone or meet the rim, short of the end of the
    // rim's sound.
    RunFor(0.25);
    EXPECT_EQ(Cash() - before, c.pay);
    EXPECT_EQ(game->netSource->isPlaying(), c.swish);
    EXPECT_EQ(Ball()->basketballBounce->isPlaying(), c.rim);
    // The next case starts by waiting for an unthrown ball lying still at its start, so this throw
    // is ended by hand.
    Ball()->ResetPosition(true);
  }
}

TEST_F(BasketballGameTest, ABallInTheAirWhenTimeRunsOutStillScoresBeforeTheEndPopup) {
  BasketballController* game = Load(false, "10");
  ASSERT_TRUE(Begin());
  GameTimerScript* timer = game->CashCounter->GameTimer;
  // The limit of 70 s leaves room for the whole 60 s clock. The throw has to start this late so
  // that its flight outlasts the time left, yet early enough that the drag's few frames still fit
  // in.
  ASSERT_TRUE(RunUntil([timer] { return timer->timeLeft < 0.3f; }, 70));
  Drag(AimAt(HoopAt() + BasketballScene::kZoneAt));
  ASSERT_TRUE(Ball()->thrown);
  ASSERT_TRUE(RunUntil([game] { return !game->canClick; }, 1));
  EXPECT_TRUE(Ball()->thrown);
  EXPECT_FALSE(game->JobExitButton->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([this] { return Cash() == 10; }, 2)) << "the ball scores after time";
  // The score comes first and the popup later, so the late basket can still be part of the popup's
  // earnings.
  EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_FALSE(Ball()->thrown);
  EXPECT_FALSE(game->CashCounter->ProgressBar->isAnimating);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 10);
  // The timed mode offers a continue in seconds and no lives.
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 0);
}

TEST_F(BasketballGameTest, InTheLivesModeEachThrowThatScoresNothingCostsALifeAndTheThirdEnds) {
  BasketballController* game = Load(true, "10", "150");
  ASSERT_TRUE(game->alternative);
  EXPECT_FALSE(game->CashCounter->gameObject()->activeSelf());
  EXPECT_TRUE(game->LifeScore->gameObject()->activeSelf());
  ASSERT_TRUE(Begin());
  EXPECT_TRUE(game->CashCounter->GameTimer->isPaused) << "no clock in the lives mode";
  LifeScoreScript* display = game->LifeScore;
  // Score and lives are running values. The first row makes sure that a ball leaving the zone
  // after scoring is not also taken for a miss, and the third that a basket gives no life back.
  const struct {
    const char* what;
    bool basket;
    int score;
    int lives;
  } throws[] = {
      {"a basket, the ball dropping out after it", true, 10, 3},
      {"a miss", false, 10, 2},
      {"a basket after it", true, 20, 2},
      {"another miss", false, 20, 1},
  };
  for (const auto& t : throws) {
    SCOPED_TRACE(t.what);
    Throw(t.basket);
    EXPECT_EQ(display->ScoreAmount(), t.score);
    EXPECT_EQ(display->Lives(), t.lives);
  }
  // An aim given up costs nothing.
  Drag({0, 0.5f, 0}, 5);
  EXPECT_EQ(display->Lives(), 1);
  EXPECT_FALSE(game->CashCounter->gameObject()->activeInHierarchy());

  Miss();
  EXPECT_EQ(display->Lives(), 0);
  EXPECT_FALSE(game->canClick);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 3));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 20);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
}

// With the last argument false, Load clears the launch keys and ignores the salary and the minimum
// passed before it.
TEST_F(BasketballGameTest, WithoutTheJobKeysTheGameRunsAndPaysNothing) {
  BasketballController* game = Load(false, "10", "150", false);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_TRUE(Begin());
  Basket();
  EXPECT_EQ(Cash(), 0);
  // The multiplier starts at 1 and a basket raises it by one, whether or not it paid anything.
  EXPECT_EQ(Ball()->multiplier, 2) << "the basket still counts for the streak";
}

TEST_F(BasketballGameTest, TheNetsStringsHangFromTheRimAndFollowTheHoop) {
  BasketballController* game = Load(false, "10");
  // The strings get a second to fall into their hanging shape before their lines are measured.
  RunFor(1);
  std::vector<BasketballNetString*> strings =
      game->goal->gameObject()->GetComponentsInChildren<BasketballNetString>();
  ASSERT_EQ(strings.size(), std::size(BasketballScene::kNetTop));
  for (BasketballNetString* s : strings) {
    ASSERT_TRUE(s->next);
    EXPECT_TRUE(Near(s->lineRenderer->GetPosition(0), s->transform()->position()));
    EXPECT_LT(s->lineRenderer->GetPosition(1).y, HoopAt().y - 0.3f);
  }
  // The hoop is sent off directly, with no basket or earnings needed. The two seconds after it
  // cover the half-second glide and give the swinging strings time to settle.
  game->goal->MoveToPosition({2, 1, 0});
  RunFor(2);
  for (BasketballNetString* s : strings) {
    EXPECT_TRUE(Near(s->lineRenderer->GetPosition(0), s->transform()->position()));
    // The strings hang from different points along the rim, so their lower ends are only expected
    // within 0.8 of the hoop's new x.
    EXPECT_NEAR(s->lineRenderer->GetPosition(1).x, 2, 0.8f);
    EXPECT_LT(s->lineRenderer->GetPosition(1).y, 1 - 0.3f);
  }
}

}  // namespace
