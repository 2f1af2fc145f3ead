// The slicing job in its scene: the throw interval of each share of the time
// left, throws through a whole round, a fruit cut by the finger paying once
// and its halves landing in the bowl and staying there until they fade, the
// scale's weight, the obstacle's penalty floored at 0 with the red flash,
// cuts refused with the finger up or out of play, the end popup waiting for
// the salary bar, and missing job keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SliceGameSupport.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/common/AlphaScript.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

using SliceGameTest = slice_test::SliceGameTest;

struct IntervalCase {
  float secondsLeft;  // of 40
  float min;
  float max;
};

TEST_F(SliceGameTest, EachShareOfTheTimeLeftDrawsItsIntervalsFromItsOwnRow) {
  const IntervalCase rows[] = {
      {40, 1, 2},
      {34, 1, 2},  // 0.85 and more
      {33.9f, 0.75f, 2.75f},
      {28, 0.75f, 2.75f},  // 0.7 to below 0.85
      {27.9f, 0.5f, 1.5f},
      {22, 0.5f, 1.5f},  // 0.55 to below 0.7
      {21.9f, 0.4f, 1},
      {16, 0.4f, 1},  // 0.4 to below 0.55
      {15.9f, 0.35f, 0.75f},
      {10, 0.35f, 0.75f},  // 0.25, as a continue of 10 s leaves it
      {9.9f, 0.325f, 0.65f},
      {4, 0.325f, 0.65f},  // 0.1 to below 0.25
      {3.9f, 0.3f, 0.55f},
      {0, 0.3f, 0.55f},  // the last 4 s
  };
  SliceController* game = Load();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->RoundTime, 40);
  GameTimerScript* timer = game->CashCounter->GameTimer;
  for (const IntervalCase& row : rows) {
    SCOPED_TRACE(std::to_string(row.secondsLeft) + " s left");
    timer->timeLeft = row.secondsLeft;
    float lo = 1e9f, hi = -1;
    for (int i = 0; i < 400; ++i) {
      game->setNewTimeNext();
      lo = std::min(lo, game->timeNext);
      hi = std::max(hi, game->timeNext);
    }
    const float edge = 0.05f * (row.max - row.min);
    EXPECT_GE(lo, row.min);
    EXPECT_LE(hi, row.max);
    EXPECT_LT(lo, row.min + edge);
    EXPECT_GT(hi, row.max - edge);
  }
}

TEST_F(SliceGameTest, ARoundThrowsSlowlyAtFirstFasterAtTheEndAndNothingOnceTimeIsUp) {
  SliceController* game = Load();
  ASSERT_TRUE(Begin());
  GameTimerScript* timer = game->CashCounter->GameTimer;
  struct Thrown {
    float secondsLeft;
    double at;
  };
  std::vector<Thrown> throws;
  double clock = 0;
  while (!game->isPaused && clock < 45) {
    Frames(1);
    clock += kFrame;
    if (game->timePassed == 0 && game->timeNext == 0) throws.push_back({timer->timeLeft, clock});
  }
  ASSERT_TRUE(game->isPaused) << "time is up after 40 s";
  ASSERT_GT(throws.size(), 30u);
  int early = 0, late = 0;
  for (size_t i = 1; i < throws.size(); ++i) {
    const double gap = throws[i].at - throws[i - 1].at;
    // The interval is drawn on the frame after the throw before.
    const float left = throws[i - 1].secondsLeft - static_cast<float>(kFrame);
    if (left > 34.05f) {
      ++early;
      EXPECT_GE(gap, 1 - 1e-6) << "at " << left << " s left";
      EXPECT_LE(gap, 2 + kFrame + 1e-6) << "at " << left << " s left";
    } else if (left < 3.95f) {
      ++late;
      EXPECT_GE(gap, 0.3 - 1e-6) << "at " << left << " s left";
      EXPECT_LE(gap, 0.55 + kFrame + 1e-6) << "at " << left << " s left";
    }
  }
  EXPECT_GE(early, 2);
  EXPECT_GE(late, 6);

  // Ended: no more throws, and input closed.
  const size_t objects = engine::FindObjectsOfType<SliceObject>().size();
  const float passed = game->timePassed;
  RunFor(3);
  EXPECT_FALSE(game->maySlice);
  EXPECT_EQ(game->timePassed, passed);
  EXPECT_LE(engine::FindObjectsOfType<SliceObject>().size(), objects);
}

TEST_F(SliceGameTest, ACutFruitPaysOnceAndItsHalvesLandInTheBowlAndStayUntilTheyFade) {
  SliceController* game = Load("200");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->scaleText->text, "0 kg");
  ASSERT_TRUE(Begin());
  HoldThrows();

  SliceObject* apple = Throw(game->sliceObjectLink1);
  ASSERT_TRUE(UntilInView(apple));
  Cut(apple);
  EXPECT_EQ(Cash(), 200);
  EXPECT_EQ(game->scaleText->text, "1.0kg");
  EXPECT_TRUE(Flying(false).empty()) << "the whole fruit is gone";
  std::vector<SliceObject*> halves = Halves();
  ASSERT_EQ(halves.size(), 2u);
  std::vector<engine::Ref<GameObject>> kept;
  for (SliceObject* half : halves) {
    EXPECT_TRUE(half->isSliced);
    EXPECT_EQ(half->typeName, "apple");
    kept.emplace_back(half->gameObject());
  }

  // A stroke through a half takes nothing.
  Stroke(kept[0]->transform()->position() + Vector3{0, 1, 0},
         kept[0]->transform()->position() - Vector3{0, 1, 0});
  EXPECT_EQ(Cash(), 200);

  // Up, over and down into the bowl in 2.5 tween times (1.25 s).
  RunFor(1.3);
  const Vector3 bowl = game->bowl->transform()->position();
  for (const auto& half : kept) {
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->transform()->position().y, bowl.y, 0.05f);
    EXPECT_NEAR(half->transform()->position().x, bowl.x, 1.05f);
    EXPECT_NEAR(half->transform()->localScale().x, 0.5f, 1e-3);
  }
  // Resting there while fading, from 3 tween times on for 1 s.
  RunFor(0.9);
  for (const auto& half : kept) {
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->transform()->position().y, bowl.y, 0.05f);
    EXPECT_LT(half->GetComponent<AlphaScript>()->alpha, 0.6f);
  }
  RunFor(0.4);
  for (const auto& half : kept) EXPECT_FALSE(half);

  // Two cuts of one fruit in one frame pay once.
  SliceObject* pear = Throw(game->sliceObjectLink4);
  pear->slice();
  pear->slice();
  EXPECT_EQ(Cash(), 400);
  EXPECT_EQ(game->scaleText->text, "2.0kg");
}

TEST_F(SliceGameTest, TheScaleShowsHalfAGramACoinToOneDecimalWithHalvesRoundedUp) {
  const struct {
    int cash;
    const char* shown;
  } weights[] = {
      {0, "0.0kg"},  {9, "0.0kg"},   {10, "0.1kg"},    {30, "0.2kg"},
      {50, "0.3kg"}, {200, "1.0kg"}, {1990, "10.0kg"}, {9999, "50.0kg"},
  };
  for (const auto& w : weights) EXPECT_EQ(SliceController::ScaleText(w.cash), w.shown) << w.cash;
}

struct PenaltyCase {
  int fruitFirst;
  int left;
};

TEST_F(SliceGameTest, AnObstacleCostsFiveSalariesFlooredAtZeroFlashesRedAndFliesOnUncuttable) {
  const PenaltyCase cases[] = {{0, 0}, {3, 0}, {7, 10}};
  for (const PenaltyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.fruitFirst) + " fruit first");
    SliceController* game = Load("5");
    ASSERT_TRUE(Begin());
    HoldThrows();
    EXPECT_EQ(game->Punishment, 25);
    for (int i = 0; i < c.fruitFirst; ++i) game->addCash(game->SalaryPerItem);
    ASSERT_EQ(Cash(), 5 * c.fruitFirst);

    SliceObject* bomb = Throw(game->avoidObjectLink1);
    ASSERT_TRUE(bomb->isObstacle);
    ASSERT_TRUE(UntilInView(bomb));
    Cut(bomb);
    EXPECT_EQ(Cash(), c.left);
    EXPECT_TRUE(bomb->isSliced);
    EXPECT_EQ(game->Background->color(), SliceController::kBlinkColour);
    RunFor(0.5);
    EXPECT_EQ(game->Background->color(), engine::Color::white());

    // It flies on and a second cut costs nothing.
    engine::Ref<SliceObject> still = bomb;
    ASSERT_TRUE(still);
    game->addCash(game->SalaryPerItem);
    Cut(bomb);
    EXPECT_EQ(Cash(), c.left + 5);
  }
}

TEST_F(SliceGameTest, NothingIsCutWithTheFingerUpOrOutOfPlay) {
  SliceController* game = Load("5");
  HoldThrows();
  // Before play: a stroke through a fruit does nothing.
  SliceObject* early = Throw(game->sliceObjectLink2);
  ASSERT_TRUE(UntilInView(early));
  Cut(early);
  EXPECT_FALSE(early->isSliced);
  EXPECT_FALSE(game->maySlice);

  ASSERT_TRUE(Begin());
  HoldThrows();
  // The slicer rests where the finger left it; a fruit rising through it
  // with the finger up stays whole.
  const Vector3 rest{0, -2, 0};
  Stroke(rest, rest, 1);
  engine::Ref<SliceObject> orange = Throw(game->sliceObjectLink3, 0);
  engine::Ref<engine::Rigidbody2D> body = orange->GetComponent<engine::Rigidbody2D>();
  body->set_velocity({0, 16});
  ASSERT_TRUE(RunUntil([body] { return !body || body->velocity().y < 0; }, 2));
  ASSERT_TRUE(orange) << "cut with the finger up";
  EXPECT_FALSE(orange->isSliced);
  EXPECT_EQ(Cash(), 0);
  // Down, it is cut on the way.
  Cut(orange);
  EXPECT_EQ(Cash(), 5);

  // Out of play again.
  game->gameObject()->SendMessage("PauseGame");
  Frames(1);
  SliceObject* late = Throw(game->sliceObjectLink1);
  ASSERT_TRUE(UntilInView(late));
  Cut(late);
  EXPECT_FALSE(late->isSliced);
  EXPECT_EQ(Cash(), 5);
}

TEST_F(SliceGameTest, TimeUpOpensTheEndPopupOnceTheBarIsStillWithTenSecondsToSell) {
  SliceController* game = Load("5", "150");
  ASSERT_TRUE(Begin());
  EXPECT_TRUE(game->JobExitButton->gameObject()->activeSelf());
  HoldThrows();
  game->addCash(5);
  ASSERT_TRUE(game->CashCounter->ProgressBar->isAnimating);
  game->gameObject()->SendMessage("PauseGame");
  Frames(2);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr) << "the bar is still filling";
  EXPECT_FALSE(game->JobExitButton->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_FALSE(game->CashCounter->ProgressBar->isAnimating);
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 5);
  EXPECT_FALSE(popup->Success);
  EXPECT_EQ(popup->JobId, 25);
  EXPECT_EQ(popup->UserJobId, 601);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 0);

  // A continue: ten seconds, the countdown, and throws again.
  game->gameObject()->SendMessage("ContinueGame", 10);
  EXPECT_EQ(game->CashCounter->GameTimer->timerText->text, "10");
  RunFor(2.9);
  EXPECT_TRUE(game->isPaused);
  ASSERT_TRUE(RunUntil([game] { return !game->isPaused; }, 1));
  EXPECT_TRUE(game->JobExitButton->gameObject()->activeSelf());
  game->timeNext = 0;
  Frames(1);
  EXPECT_GE(game->timeNext, 0.325f);
  EXPECT_LE(game->timeNext, 0.75f);
  EXPECT_EQ(Cash(), 5);
}

TEST_F(SliceGameTest, TheJobKeysAreReadOnceAndWithoutThemTheGameRunsOnZeros) {
  SliceController* game = Load("5", "150");
  EXPECT_EQ(game->SalaryPerItem, 5);
  EXPECT_EQ(game->MinSuccessSalary, 150);
  EXPECT_EQ(game->JobName, "Fruit vendor");
  const Bundle left = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  for (const char* key : {"job_id", "user_job_id", "salary_per_item", "min_success_salary",
                          "job_level", "job_name", "description"})
    EXPECT_FALSE(left.contains(key)) << key;

  // The scene again, with nothing left to read.
  game = Load("5", "150", false);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  EXPECT_EQ(game->SalaryPerItem, 0);
  EXPECT_EQ(game->Punishment, 0);
  ASSERT_TRUE(Begin());
  HoldThrows();
  SliceObject* apple = Throw(game->sliceObjectLink1);
  ASSERT_TRUE(UntilInView(apple));
  Cut(apple);
  EXPECT_TRUE(Flying(false).empty());
  EXPECT_EQ(Cash(), 0);
  EXPECT_EQ(game->scaleText->text, "0.0kg");
  game->CashCounter->GameTimer->timeLeft = 0.1f;
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 0);
}

}  // namespace
