// The salary counter: the amount and its bounds, the bar's fill (scaled and
// sliced, with the overshoot of a full scaled bar and a fill that takes over
// from a running one), the diploma's place and art per level, its one
// celebration and its shake, and the city event's icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "game/city/CityEvent.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesLife.h"
#include "game/minigames/framework/GameLivesScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/MiniGameSceneKit.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;

namespace {

// Works on one counter built by the scene kit without a parent. The helpers read what a player
// would see, the bar, the diploma's art and tilt, and the sound, so the tests can follow
// animations by letting time run between reads.
class CashCounterTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    counter = MiniGameSceneKit::BuildCashCounter(nullptr);
    Frames(1);
  }
  // The fill of a scaled bar is its local x scale: 0 is empty and 1 is full, and an overshoot
  // reads above 1.
  float BarScale() const { return counter->ProgressBar->transform()->localScale().x; }
  // The placeholder keeps a missing sprite from being dereferenced and makes the failed comparison
  // readable.
  std::string Art() const {
    return counter->Diploma->sprite ? counter->Diploma->sprite->name : "<none>";
  }
  // Turns the 0 to 360 range into a signed tilt, so 350 reads as -10. Without this a slight tilt
  // to one side would read near 360 and fail the checks for an angle near 0.
  float DiplomaAngle() const {
    const float z = counter->Diploma->transform()->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  // Also false when the audio handler or its source is missing, so silence alone proves little;
  // the celebration test therefore checks for the sound as well.
  bool DiplomaSound() const {
    auto* audio = AudioHandler::Instance();
    return audio && audio->diplomaSource && audio->diplomaSource->isPlaying();
  }

  CashCounterScript* counter = nullptr;
};

TEST_F(CashCounterTest, TheStandardCounterHasItsTimerAndIsFoundByName) {
  EXPECT_EQ(CashCounterScript::Instance(), counter);
  ASSERT_TRUE(counter->GameTimer);
  EXPECT_EQ(counter->GameTimer->gameObject()->name(), GameTimerScript::kObjectName);
  EXPECT_EQ(counter->GameTimer->transform()->parent(), counter->transform());
  EXPECT_EQ(GameTimerScript::Instance(), counter->GameTimer.get());
}

TEST_F(CashCounterTest, ALivesGameGetsALivesRowInPlaceOfTheTimer) {
  // The counter from SetUp is destroyed, and a frame passes, before the lives counter is built, so
  // that the lookups below concern the new one.
  engine::Destroy(counter->gameObject());
  Frames(1);
  MiniGameSceneOptions options;
  options.timed = false;
  CashCounterScript* lives = MiniGameSceneKit::BuildCashCounter(nullptr, options);
  EXPECT_FALSE(lives->GameTimer);
  ASSERT_TRUE(lives->GameLives);
  EXPECT_EQ(GameLivesScript::Instance(), lives->GameLives.get());
  lives->GameLives->SetLives(lives->gameObject(), 3);
  // Must stop the test on a mismatch, since the next line reads the third entry.
  ASSERT_EQ(lives->GameLives->lifeList.size(), 3u);
  EXPECT_NE(lives->GameLives->lifeList[2]->GetComponent<GameLivesLife>(), nullptr);
}

TEST_F(CashCounterTest, TheAmountChangesOnlyByItsRules) {
  // A gain (+) or a loss (-) of an amount.
  struct Change {
    char kind;
    int amount;
  };
  // The rules are not symmetrical. A loss of -5 leaves 40 alone, while a gain of -15 takes 40 down
  // to 25. The upper bound acts on losses only: 9000 + 2000 stays 11000, but 12000 - 1 = 11999 is
  // cut to 9999.
  const struct {
    const char* name;
    std::vector<Change> changes;
    int amount;
  } cases[] = {
      {"a gain of nought", {{'+', 0}}, 0},
      {"a loss at nought", {{'-', 5}}, 0},
      {"a loss of nought", {{'+', 40}, {'-', 0}}, 40},
      {"a negative loss", {{'+', 40}, {'-', -5}}, 40},
      {"a loss beyond the amount", {{'+', 40}, {'-', 90}}, 0},
      {"gains are not bounded", {{'+', 9000}, {'+', 2000}}, 11000},
      {"any loss bounds the amount", {{'+', 12000}, {'-', 1}}, 9999},
      {"a negative gain", {{'+', 40}, {'+', -15}}, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One counter serves all the rows, so each starts again from nought.
    counter->SetCash(0);
    for (const Change& change : c.changes) {
      if (change.kind == '+')
        counter->AddCash(change.amount);
      else
        counter->SubtractCash(change.amount);
      // Time passes after every change, so the text compared at the end is the one the counter
      // settles on.
      RunFor(1.1);
    }
    EXPECT_EQ(counter->GetCash(), c.amount);
    EXPECT_EQ(counter->cashText->text, std::to_string(c.amount));
  }
}

TEST_F(CashCounterTest, TheBarFillsTowardTheSuccessSalaryOrTheMaximum) {
  // The fill is the amount over the maximum, or over the success salary when the maximum is -1:
  // 150 / 200 = 0.75, 150 / 600 = 0.25 and 50 / 200 = 0.25. A share of 250 / 200 = 1.25 is not
  // shown as such but ends at 1.09.
  const struct {
    int success;
    int maximum;
    int amount;
    float fill;
  } cases[] = {
      {200, -1, 150, 0.75f},   // no maximum: toward the success salary
      {200, -1, 250, 1.09f},   // full, and a scaled bar overshoots
      {300, 600, 150, 0.25f},  // toward the maximum
      {0, -1, 50, 0.25f},      // a missing success salary counts as 200
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    counter->SetCash(0);
    // Setting the cash does not move the bar, so it is emptied separately, at once and without an
    // animation that could run into the row's own fill.
    counter->ProgressBar->SetCapacity(0, false, false);
    counter->SetSuccessSalary(c.success, 1, c.maximum);
    counter->AddCash(c.amount);
    EXPECT_TRUE(counter->ProgressBar->isAnimating);
    // At 0.3 s the bar must be on its way, above empty and below its target; by 0.6 s it must have
    // arrived and cleared its animating flag.
    RunFor(0.3);
    EXPECT_GT(BarScale(), 0.0f);
    EXPECT_LT(BarScale(), c.fill);
    RunFor(0.3);
    EXPECT_FALSE(counter->ProgressBar->isAnimating);
    EXPECT_NEAR(BarScale(), c.fill, 1e-5);
  }
  // The last row passed 0, so the default of 200 is stored in the field and not merely used for
  // the fill.
  EXPECT_EQ(counter->SuccessSalary, 200);
}

TEST_F(CashCounterTest, SetCashChangesTheAmountAndItsTextOnly) {
  counter->SetSuccessSalary(200, 1);
  // The 500 is well over the success salary of 200, yet the diploma stays inactive and the bar
  // empty: only the gain and loss calls bring those up to date.
  counter->SetCash(500);
  EXPECT_EQ(counter->cashText->text, "500");
  Frames(2);
  EXPECT_FALSE(counter->ProgressBar->isAnimating);
  EXPECT_EQ(BarScale(), 0);
  EXPECT_EQ(Art(), "Diploma1Inactive");
}

TEST_F(CashCounterTest, TheDiplomaSitsBySuccessOverMaximumWithTheArtOfItsLevel) {
  // Levels 0 and 7 lie outside 1 to 3 and fall back to the art of level 1.
  const struct {
    int level;
    const char* inactive;
    const char* active;
  } levels[] = {{1, "Diploma1Inactive", "Diploma1Active"},
                {2, "Diploma2Inactive", "Diploma2Active"},
                {3, "Diploma3Inactive", "Diploma3Active"},
                {0, "Diploma1Inactive", "Diploma1Active"},
                {7, "Diploma1Inactive", "Diploma1Active"}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    // The row before left 300, which would already meet this row's success salary and spoil the
    // check of the inactive art.
    counter->SetCash(0);
    counter->SetSuccessSalary(300, l.level, 600);
    // 300 of 600 is a share of 0.5, which puts the diploma at -0.125; the halo has to move with
    // it.
    EXPECT_NEAR(counter->Diploma->transform()->localPosition().x, -0.125f, 1e-5);
    EXPECT_NEAR(counter->DiplomaHalo->transform()->localPosition().x, -0.125f, 1e-5);
    EXPECT_EQ(Art(), l.inactive);
    // The gain equals the success salary exactly, so reaching it is enough to activate the
    // diploma.
    counter->AddCash(300);
    EXPECT_EQ(Art(), l.active);
  }
  // Without a maximum the diploma stays where it is; a share above one ends
  // at the right.
  counter->SetSuccessSalary(100, 1);
  EXPECT_NEAR(counter->Diploma->transform()->localPosition().x, -0.125f, 1e-5);
  // 900 / 600 = 1.5 is held at a share of one, whose place is 1.4.
  counter->SetSuccessSalary(900, 1, 600);
  EXPECT_NEAR(counter->Diploma->transform()->localPosition().x, 1.4f, 1e-5);
}

TEST_F(CashCounterTest, SuccessCelebratesOnceAndAFallBelowShakesTheDiploma) {
  counter->SetSuccessSalary(200, 1);
  counter->AddCash(210);
  // A second gain before the celebration has run starts no second one.
  counter->AddCash(5);
  // The sound starts late: silent 0.8 s after the gains, playing at 1 s.
  RunFor(0.8);
  EXPECT_FALSE(DiplomaSound());
  RunFor(0.2);
  EXPECT_TRUE(DiplomaSound());
  EXPECT_TRUE(counter->playedDiplomaSound);
  EXPECT_TRUE(counter->DiplomaHalo->gameObject()->activeSelf());
  RunFor(2.5);
  EXPECT_FALSE(counter->DiplomaHalo->isEmitting()) << "the particles stop after 2 s";
  RunFor(1);
  // The first celebration's sound has to be over here, or the check for silence at the end of the
  // test could not tell it from a second one.
  ASSERT_FALSE(DiplomaSound());

  // 215 - 25 = 190 crosses below the success salary of 200, which is what sets off the shake.
  counter->SubtractCash(25);
  EXPECT_EQ(counter->GetCash(), 190);
  EXPECT_EQ(Art(), "Diploma1Inactive");
  RunFor(0.3);
  // The diploma swings to both sides, so the size of the angle is compared. By 0.9 s after the
  // loss it must be back upright and at its normal scale.
  EXPECT_GT(std::abs(DiplomaAngle()), 10.0f) << "the diploma shakes";
  RunFor(0.6);
  EXPECT_NEAR(DiplomaAngle(), 0, 1e-3);
  EXPECT_NEAR(counter->Diploma->transform()->localScale().x, 1, 1e-4);

  counter->AddCash(20);
  EXPECT_EQ(Art(), "Diploma1Active");
  // 190 + 20 = 210 is a success again. The wait is longer than the 1 s at which the first
  // celebration was heard, so a repeated one would be playing by now.
  RunFor(1.2);
  EXPECT_FALSE(DiplomaSound()) << "back above without a second celebration";
}

TEST_F(CashCounterTest, ALossThatStaysAboveOrBelowPlaysNoShake) {
  counter->SetSuccessSalary(200, 1);
  counter->AddCash(300);
  counter->SubtractCash(50);
  EXPECT_EQ(Art(), "Diploma1Active");
  // 300 - 50 = 250 never crosses 200. In the test above a shake is strongly tilted at 0.3 s and
  // over by 0.9 s, so 0.4 s falls inside one that had started.
  RunFor(0.4);
  EXPECT_NEAR(DiplomaAngle(), 0, 1e-3);
}

// Tests the bar on its own, without a counter. Bar makes either kind and Fill reads it back, so
// one test body can run over both.
class ProgressBarTest : public testing_support::GameTest {
 protected:
  // The sprite with its draw mode and size has to be in place before the bar script is added,
  // because the script takes its full width from it.
  GameProgressBarScript* Bar(bool sliced) {
    GameObject* obj = GameObject::Create(sliced ? "SlicedBar" : "ScaledBar");
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    if (sliced) {
      sprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
      sprite->size = {4, 0.8f};
    }
    return obj->AddComponent<GameProgressBarScript>();
  }
  // The units differ: a sliced bar is read as a width, full at 4, and a scaled one as an x scale,
  // full at 1.
  static float Fill(GameProgressBarScript* bar, bool sliced) {
    return sliced ? bar->progressSprite->size.x : bar->transform()->localScale().x;
  }
};

TEST_F(ProgressBarTest, ASlicedBarStartsThinAndFillsByWidthWithoutOvershoot) {
  GameProgressBarScript* bar = Bar(true);
  EXPECT_EQ(bar->fullSizeX, 4);
  // The script replaces the 4 by 0.8 sprite size with a thin start of 0.1 by 0.6 and hides the
  // sprite until a capacity is set.
  EXPECT_EQ(bar->progressSprite->size, (engine::Vector2{0.1f, 0.6f}));
  EXPECT_FALSE(bar->progressSprite->enabled());
  // A capacity of 1.5 ends exactly at the full width of 4, where a scaled bar would overshoot.
  bar->SetCapacity(1.5f);
  EXPECT_TRUE(bar->progressSprite->enabled());
  RunFor(0.7);
  EXPECT_FALSE(bar->isAnimating);
  EXPECT_NEAR(bar->progressSprite->size.x, 4, 1e-5);
  EXPECT_NEAR(bar->progressSprite->size.y, 0.6f, 1e-5);
}

TEST_F(ProgressBarTest, ANewFillTakesOverFromTheRunningOne) {
  for (bool sliced : {false, true}) {
    SCOPED_TRACE(sliced ? "sliced" : "scaled");
    GameProgressBarScript* bar = Bar(sliced);
    const float full = sliced ? 4.0f : 1.0f;
    bar->SetCapacity(1);
    // Stops partway through the first fill, so that the second call meets a running animation.
    RunFor(0.25);
    const float midway = Fill(bar, sliced);
    bar->SetCapacity(0.25f);
    RunFor(0.1);
    EXPECT_LT(Fill(bar, sliced), midway) << "from where the first fill had got to";
    // Long enough for the first fill to have finished too. Were it still running it would pull the
    // bar to full, but the bar has to rest at 0.25, which is a width of 1 on the sliced bar.
    RunFor(1);
    EXPECT_FALSE(bar->isAnimating);
    EXPECT_NEAR(Fill(bar, sliced), 0.25f * full, 1e-5);
  }
}

TEST_F(ProgressBarTest, WithoutAnimationTheFillIsSetAtOnce) {
  for (bool sliced : {false, true}) {
    SCOPED_TRACE(sliced ? "sliced" : "scaled");
    GameProgressBarScript* bar = Bar(sliced);
    // Capacities are held between empty and full: 2 gives 4 or 1 and -1 gives 0. Set without
    // animation, even the scaled bar stops at 1 with no overshoot, and the sliced one goes down to
    // 0, below its starting width of 0.1.
    bar->SetCapacity(2, false, false);
    EXPECT_FALSE(bar->isAnimating);
    EXPECT_NEAR(Fill(bar, sliced), sliced ? 4.0f : 1.0f, 1e-6);
    bar->SetCapacity(-1, false, false);
    EXPECT_NEAR(Fill(bar, sliced), 0, 1e-6);
  }
}

class EventCounterTest : public testing_support::GameTest {
 protected:
  // The event flag and icon address are shared static state and are set before the counter is
  // built, since the layout checked right after this call already depends on them. Level 2 gives
  // the diploma art a name that a test can see being replaced.
  CashCounterScript* Counter(const std::string& icon) {
    CityEvent::IsPlayingEvent() = true;
    CityEvent::EventImageIconUrl() = icon;
    CashCounterScript* counter = MiniGameSceneKit::BuildCashCounter(nullptr);
    counter->SetSuccessSalary(300, 2, 600);
    return counter;
  }
};

TEST_F(EventCounterTest, TheEventIconReplacesTheDiplomaArtOnceLoaded) {
  CashCounterScript* counter = Counter(BaseUrl() + "images/red.png");
  // The coins icon is hidden and the text moved and widened at once, before the event's picture
  // has loaded.
  EXPECT_FALSE(counter->CoinsIcon->activeSelf());
  EXPECT_EQ(counter->cashText->transform()->localPosition(), engine::Vector3(0, 0, -0.1f));
  auto* box = counter->cashText->GetComponent<engine::RectTransform>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->sizeDelta().x, CashCounterScript::kEventTextWidth);
  ASSERT_TRUE(RunUntil([&] { return counter->Diploma->sprite->name != "Diploma2Inactive"; }, 10));
  EXPECT_EQ(counter->Diploma->sprite, counter->EventImageLoader->Image->sprite);
  // An active and an inactive slot of different levels hold the same sprite, so the event's
  // picture stays whatever level or success the counter draws.
  EXPECT_EQ(counter->Diploma3Active, counter->Diploma1Inactive);
  // The redraw forgets the maximum.
  EXPECT_EQ(counter->MaximumSalary, -1);
}

TEST_F(EventCounterTest, AnIconThatFailsKeepsTheDiplomaArt) {
  CashCounterScript* counter = Counter(BaseUrl() + "images/nothing-here.png");
  // A failed load gives nothing to wait for, so a fixed time passes before the art is checked. The
  // coins icon stays hidden all the same: the event's layout does not depend on the picture.
  RunFor(3);
  EXPECT_EQ(counter->Diploma->sprite, counter->Diploma2Inactive);
  EXPECT_EQ(counter->Diploma->sprite->name, "Diploma2Inactive");
  EXPECT_FALSE(counter->CoinsIcon->activeSelf());
}

TEST_F(EventCounterTest, OutsideAnEventOrWithoutAnIconNothingChanges) {
  CityEvent::IsPlayingEvent() = true;
  CityEvent::EventImageIconUrl() = "";
  CashCounterScript* counter = MiniGameSceneKit::BuildCashCounter(nullptr);
  EXPECT_TRUE(counter->CoinsIcon->activeSelf());
  // The event layout gives the text a RectTransform, so its absence shows that the text was left
  // as built.
  EXPECT_EQ(counter->cashText->GetComponent<engine::RectTransform>(), nullptr);
}

}  // namespace
