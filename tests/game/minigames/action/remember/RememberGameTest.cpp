// The memory job in its scene: the grid, the count of lit cells over won
// and lost rounds, what the display says after a wrong tap, the missed
// cells' blink, taps while the cells are lit and taps twice on a cell, the
// restart button, and the end of play with a round due.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RememberGameSupport.h"
#include "engine/AudioSource.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"

using namespace game;

namespace {

using RememberGameTest = remember_test::RememberGameTest;

// Plays the memory job through the fixture and checks the controller's public state after each
// step. Load has to come first, since it sets the controller pointer that the other helpers use,
// and Begin then returns with the first round's cells lit. Lit and Unlit pick cells by whether
// they were chosen and not yet tapped, so they work the same after the cells have gone blank.
// Display text is compared with the controller's own terms.
const std::string kRemember = RememberController::kRememberTerm;
const std::string kGoodWork = RememberController::kGoodWorkTerm;

TEST_F(RememberGameTest, TheGridIsEightColumnsOfFourCellsOneStepApartAroundTheBoardsMiddle) {
  ASSERT_NE(Load(), nullptr);
  EXPECT_TRUE(game_->areas.empty()) << "no grid before play";
  ASSERT_TRUE(Begin());
  ASSERT_EQ(game_->areas.size(), 32u);
  std::set<std::pair<float, float>> places;
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 4; ++r) {
      // The flat list runs column by column, so the cell at column 2, row 3 is number 2 * 4 + 3 =
      // 11, and the last cell, column 7, row 3, is number 31.
      RememberArea* cell = game_->areas[(static_cast<size_t>(c) * 4) + static_cast<size_t>(r)];
      ASSERT_EQ(cell, game_->rememberAreas[static_cast<size_t>(c)][static_cast<size_t>(r)].get());
      EXPECT_EQ(cell->xCoord, c);
      EXPECT_EQ(cell->yCoord, r);
      const engine::Vector3 at = cell->transform()->position();
      const engine::Vector3 first = game_->areas[0]->transform()->position();
      EXPECT_NEAR(at.x - first.x, RememberScene::kCellSize * static_cast<float>(c), 1e-4);
      EXPECT_NEAR(at.y - first.y, RememberScene::kCellSize * static_cast<float>(r), 1e-4);
      // A set drops equal pairs, so its final size of 32 shows that no two cells share a place.
      places.insert({at.x, at.y});
    }
  EXPECT_EQ(places.size(), 32u);
  // Cells 0 and 31 are opposite corners, so the point halfway between them is the middle of the
  // whole grid.
  const engine::Vector3 middle =
      (game_->areas[0]->transform()->position() + game_->areas[31]->transform()->position()) / 2.0f;
  EXPECT_NEAR(middle.x, RememberScene::kBoardAt.x, 1e-4);
  EXPECT_NEAR(middle.y, RememberScene::kBoardAt.y, 1e-4);
}

TEST_F(RememberGameTest, WonRoundsRaiseTheCountEverySecondTimeToSixteenAndLostRoundsKeepIt) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  // Lit cells in each round, after the rounds before it: a lost round at
  // 5 and at 12 changes nothing.
  const std::vector<int> counts = {3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,  10,
                                   10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 16, 16};
  // These are round numbers, while the counts are indexed by rounds won. Round 5 comes after five
  // wins and lights counts[5] = 5; being lost, it leaves the index alone, so round 6 must light 5
  // again. Round 12 repeats in the same way with counts[11] = 8.
  const std::set<size_t> lost = {5, 12};
  int cash = 0;
  size_t won = 0;
  for (size_t round = 0; won < counts.size(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Returns at once on the first pass, because Begin has left the first round lit.
    ASSERT_TRUE(NextRound());
    // Lit cells are different cells: as many lit as the count.
    ASSERT_EQ(static_cast<int>(Lit().size()), counts[won]);
    if (lost.contains(round)) {
      TapCell(Unlit().front());
      // The penalty equals one item's pay and cash does not go below zero. At round 5 it takes 50
      // down to 40.
      cash = std::max(0, cash - 10);
    } else {
      EXPECT_EQ(WinRound(), counts[won]);
      EXPECT_EQ(Display(), kGoodWork);
      cash += 10;
      ++won;
    }
    EXPECT_EQ(Cash(), cash);
    // The clock is stopped so that thirty rounds fit.
    game_->CashCounter->GameTimer->timeLeft = 60;
  }
}

TEST_F(RememberGameTest, AWrongTapShowsTheStarsBeforeItTheMissedCellsBlinkAndTheRoundComesAgain) {
  // The expected text is not simply the stars plus the error: after one right tap the star is
  // gone, after two both stay.
  const struct {
    int rightFirst;
    const char* display;
  } cases[] = {{0, "ERROR"}, {1, "ERROR"}, {2, "**ERROR"}};
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  // With 15 to start, the three lost rounds leave 5, 0 and 0, which covers both a full penalty and
  // one cut off at zero.
  game_->CashCounter->SetCash(15);
  int cash = 15;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rightFirst);
    ASSERT_TRUE(NextRound());
    // Just past the 2 s of lighting, so the taps fall on blank cells.
    RunFor(2.1);
    ASSERT_FALSE(game_->isFlashing);
    // Kept before any tap, because Lit leaves out cells once they are checked and the tints of all
    // three are compared below.
    const std::vector<RememberArea*> lit = Lit();
    for (int i = 0; i < c.rightFirst; ++i) TapCell(lit[static_cast<size_t>(i)]);
    if (c.rightFirst > 0) {
      EXPECT_EQ(Display(), std::string(static_cast<size_t>(c.rightFirst), '*'));
    }
    RememberArea* wrong = Unlit().front();
    TapCell(wrong);
    cash = std::max(0, cash - 10);
    EXPECT_EQ(Display(), c.display);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(wrong->tint(), RememberArea::kWrong);
    for (size_t i = 0; i < lit.size(); ++i)
      EXPECT_EQ(lit[i]->tint(),
                static_cast<int>(i) < c.rightFirst ? RememberArea::kLit : RememberArea::kMissed);
    // Judged no more: a tap on a missed cell does nothing.
    TapCell(lit.back());
    EXPECT_EQ(Display(), c.display);
    // A second on: a new round with the same count, every cell reset.
    RunFor(1);
    EXPECT_EQ(Display(), kRemember);
    EXPECT_EQ(wrong->tint(), RememberArea::kNormal);
    EXPECT_FALSE(wrong->isChecked);
    // No round has been won here, so the count stays at its first value.
    EXPECT_EQ(static_cast<int>(Lit().size()), 3);
  }
}

TEST_F(RememberGameTest, ATapWhileLitEndsTheLightingAndCountsAndASecondTapOnACellCountsOnce) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  RunFor(0.5);
  ASSERT_TRUE(game_->isFlashing);
  const std::vector<RememberArea*> lit = Lit();
  ASSERT_EQ(lit.size(), 3u);
  TapCell(lit[0]);
  EXPECT_FALSE(game_->isFlashing);
  EXPECT_EQ(lit[0]->tint(), RememberArea::kLit);
  EXPECT_EQ(lit[1]->tint(), RememberArea::kNormal) << "the others go blank at once";
  EXPECT_EQ(game_->countCrossed, 1);
  TapCell(lit[0]);
  EXPECT_EQ(game_->countCrossed, 1);
  EXPECT_EQ(Display(), "*");
  // The lighting's own end does not come after it was ended.
  RunFor(2);
  EXPECT_EQ(lit[0]->tint(), RememberArea::kLit);
  TapCell(lit[1]);
  TapCell(lit[2]);
  EXPECT_EQ(Cash(), 10);
  EXPECT_EQ(Display(), kGoodWork);
}

TEST_F(RememberGameTest, EachRightTapsToneSoundsAtARandomPitchCloseToItsOwn) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  engine::AudioSource* tone = game_->soundCorrectTone.get();
  ASSERT_NE(tone, nullptr);
  std::set<float> pitches;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(NextRound());
    // The list is built once, before the first tap, so checking cells inside the loop does not
    // shorten it.
    for (RememberArea* cell : Lit()) {
      TapCell(cell);
      EXPECT_TRUE(tone->isPlaying());
      EXPECT_GE(tone->pitch(), RememberController::kToneLowestPitch);
      EXPECT_LE(tone->pitch(), RememberController::kToneHighestPitch);
      pitches.insert(tone->pitch());
    }
  }
  // Three won rounds give 3 + 3 + 4 = 10 tones. Equal pitches merge in the set, so at least four
  // of them have to differ.
  EXPECT_GT(pitches.size(), 3u) << "one pitch for every tone";
}

TEST_F(RememberGameTest, TheRestartButtonStartsANewRoundAtOnceWithoutPayOrPenalty) {
  ASSERT_NE(Load("10"), nullptr);
  ASSERT_TRUE(Begin());
  RunFor(2.1);
  TapCell(Lit().front());
  ASSERT_EQ(game_->countCrossed, 1);
  ASSERT_TRUE(Tap("RememberRestart"));
  EXPECT_TRUE(game_->isFlashing);
  EXPECT_EQ(game_->countCrossed, 0);
  EXPECT_EQ(static_cast<int>(Lit().size()), 3);
  EXPECT_EQ(Display(), kRemember);
  EXPECT_EQ(Cash(), 0);
  // Pressed again while lit, it lights a fresh set that stays its 2 s.
  RunFor(1.5);
  ASSERT_TRUE(Tap("RememberRestart"));
  // Now 3 s after the first press but only 1.5 s after the second. If the first lighting's end
  // were still pending, it would have blanked the new set at 2 s.
  RunFor(1.5);
  EXPECT_TRUE(game_->isFlashing);
  EXPECT_EQ(static_cast<int>(Lit().size()), 3);
}

TEST_F(RememberGameTest, TimeUpEndsJudgingAndNoRoundDueThenLightsUnderTheEndPopup) {
  ASSERT_NE(Load("10", "120"), nullptr);
  ASSERT_TRUE(Begin());
  // Set before the winning taps, so that the clock runs out while the next round is still due.
  game_->CashCounter->GameTimer->timeLeft = 0.5;
  WinRound();
  ASSERT_EQ(Cash(), 10);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 10);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);
  // Long enough for the due round to have lit if the end of play had not stopped it.
  RunFor(3);
  EXPECT_FALSE(game_->isFlashing);
  EXPECT_FALSE(game_->mayClick2);
  TapCell(game_->areas[0]);
  EXPECT_EQ(Cash(), 10);
  EXPECT_FALSE(game_->JobExitButton->gameObject()->activeSelf());

  // A continue: the count and the salary are kept, a round lights 1 s
  // after the countdown.
  const int count = game_->maxCrossed;
  game_->gameObject()->SendMessage("ContinueGame", 10);
  // The round is expected about 4 s after the message, 3 s of countdown and 1 s of play, so this
  // stops just short of it and the next wait allows only 0.3 s more.
  RunFor(3.9);
  EXPECT_FALSE(game_->isFlashing);
  ASSERT_TRUE(RunUntil([this] { return game_->isFlashing; }, 0.3));
  // The clock stands still during the countdown, so of the 10 s granted only the 1 s before the
  // lighting is used.
  EXPECT_NEAR(game_->CashCounter->GameTimer->timeLeft, 9, 0.1);
  EXPECT_EQ(static_cast<int>(Lit().size()), count);
  EXPECT_EQ(Cash(), 10);
}

TEST_F(RememberGameTest, WithoutTheJobKeysRoundsNeitherPayNorCost) {
  // With false as the last argument Load clears the launch keys, and the two amounts go unused.
  ASSERT_NE(Load("10", "120", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_TRUE(Begin());
  WinRound();
  EXPECT_EQ(Cash(), 0);
  ASSERT_TRUE(NextRound());
  TapCell(Unlit().front());
  EXPECT_EQ(Cash(), 0);
  // The wrong tap is still judged and shown; only the money is left out.
  EXPECT_EQ(Display(), "ERROR");
}

TEST_F(RememberGameTest, WithoutACellTemplateTheGameLogsLightsNothingAndStillEnds) {
  ASSERT_NE(Load("10"), nullptr);
  // Has to happen between Load and Begin, since the grid is built only when play starts.
  game_->rememberAreaLink = {};
  ASSERT_TRUE(Begin());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no grid is built"));
  EXPECT_TRUE(game_->areas.empty());
  // Taps open again once the lighting of no cells has run its time, so play does not hang on an
  // empty grid.
  ASSERT_TRUE(RunUntil([this] { return game_->mayClick2; }, 3)) << "the empty round passes";
  game_->CashCounter->GameTimer->timeLeft = 0.5;
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 0);
}

}  // namespace
