// The firefighter job's rules on the virtual clock: what a fire put out
// pays, how fires grow and shrink, the pauses between fire starts, and the
// jet that chases the finger and stays on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FirefighterGameSupport.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

class FirefighterRulesTest : public firefighter_test::FirefighterGameTest {
 protected:
  // A fire lit by hand, grown to at least `size`, then kept under water
  // frame by frame (as the jet does) until it is out.
  void GrowAndPutOut(int window, float size) {
    FirefighterFireScript* fire = FireOf(window);
    fire->StartFire();
    ASSERT_TRUE(RunUntil([&] { return Size(window) >= size - 0.001f; }, 20));
    ASSERT_TRUE(RunUntil(
        [&] {
          fire->ReduceFire();
          return !fire->Burning;
        },
        10));
  }
};

TEST_F(FirefighterRulesTest, AFirePutOutPaysTheSalaryScaledByItsSizeWhenTheWaterFirstReachedIt) {
  const struct {
    const char* salary;
    float size;
    int pay;
  } cases[] = {
      // Full size: round(1.2 x salary).
      {"15", 1.2f, 18},
      {"25", 1.2f, 30},
      {"13", 1.2f, 16},  // 15.6: rounded, not cut
      // Early water pays proportionally less.
      {"10", 0.4f, 4},
      {"20", 0.7f, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salary);
    ASSERT_NE(Load(c.salary), nullptr);
    const int before = Cash();
    const float waitBefore = game_->WaitTime;
    GrowAndPutOut(0, c.size);
    EXPECT_EQ(Cash() - before, c.pay);
    EXPECT_NEAR(FireOf(0)->startPutOutFactor, c.size, 0.001);
    EXPECT_EQ(Size(0), 0);
    EXPECT_FALSE(FireOf(0)->reducing);
    // Each fire put out slows the fires by 0.4 s and marks its window.
    EXPECT_NEAR(game_->WaitTime, waitBefore + 0.4f, 1e-4);
    EXPECT_EQ(game_->LastWindow.get(), game_->Windows[0].get());
  }
}

TEST_F(FirefighterRulesTest, AFireThatGoesOutAfterPlayEndedPaysNothing) {
  ASSERT_NE(Load("10"), nullptr);
  FirefighterFireScript* fire = FireOf(3);
  fire->StartFire();
  ASSERT_TRUE(RunUntil([&] { return Size(3) >= 0.199f; }, 20));
  game_->PauseGame();
  ASSERT_TRUE(RunUntil(
      [&] {
        fire->ReduceFire();
        return !fire->Burning;
      },
      10));
  EXPECT_EQ(Cash(), 0);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 0);
}

TEST_F(FirefighterRulesTest, AFireGrowsToItsFullSizeAndWaterOnAWindowNotBurningDoesNothing) {
  ASSERT_NE(Load(), nullptr);
  FirefighterFireScript* fire = FireOf(2);
  fire->ReduceFire();
  fire->gameObject()->SendMessage(FirefighterFireScript::kClicked);
  RunFor(2);
  EXPECT_FALSE(fire->Burning);
  EXPECT_FALSE(fire->reducing);
  EXPECT_EQ(Size(2), 0);
  EXPECT_EQ(Cash(), 0);

  // 0.1 every 0.7 s, stopping at 1.2.
  fire->StartFire();
  // Three steps and into the third pause.
  RunFor(0.7 * 2 + 0.2 + 0.15);
  EXPECT_NEAR(Size(2), 0.3f, 1e-4);
  // Nine more to the twelfth step's end.
  RunFor(0.7 * 9 + 0.1);
  EXPECT_NEAR(Size(2), 1.2f, 1e-4);
  EXPECT_EQ(fire->burnFactor, 0);
  RunFor(3);
  EXPECT_NEAR(Size(2), 1.2f, 1e-4);
  EXPECT_TRUE(fire->Burning);
}

TEST_F(FirefighterRulesTest,
       AFireTheWaterLeavesGrowsAgainFromItsSizeAndTheNextWaterTakesANewStart) {
  ASSERT_NE(Load("10"), nullptr);
  FirefighterFireScript* fire = FireOf(1);
  fire->StartFire();
  ASSERT_TRUE(RunUntil([&] { return Size(1) >= 0.999f; }, 20));
  // Into the pause after the step to 1.0, then water ("Clicked" acts as
  // water) for one shrinking step of 0.2.
  RunFor(0.1);
  fire->gameObject()->SendMessage(FirefighterFireScript::kClicked);
  EXPECT_TRUE(fire->reducing);
  EXPECT_NEAR(fire->startPutOutFactor, 1.0f, 1e-4);
  ASSERT_TRUE(RunUntil([&] { return Size(1) < 0.8001f; }, 2));
  EXPECT_NEAR(Size(1), 0.8f, 1e-4);
  EXPECT_TRUE(fire->reducing);
  // Left alone it grows on from there.
  RunFor(1.5);
  EXPECT_GT(Size(1), 0.95f);
  const float resumed = fire->to.x;
  ASSERT_TRUE(RunUntil(
      [&] {
        fire->ReduceFire();
        return !fire->Burning;
      },
      10));
  EXPECT_NEAR(fire->startPutOutFactor, resumed, 1e-4);
  EXPECT_EQ(Cash(), static_cast<int>(std::nearbyint(10 * resumed)));
}

TEST_F(FirefighterRulesTest, FiresStartAfterPausesThatShortenToTheirFloorWhenNoneIsPutOut) {
  ASSERT_NE(Load(), nullptr);
  // The jet stays off the building, so that nothing is put out.
  game_->gameObject()->SendMessage("StartGame");
  ASSERT_TRUE(RunUntil([&] { return !Burning().empty(); }, 6));
  const std::vector<float> expected = {2.7f, 2.31f, 1.97f, 1.69f, 1.44f, 1.35f, 1.35f};
  std::vector<float> pauses;
  std::vector<double> starts;
  size_t burning = Burning().size();
  pauses.push_back(game_->WaitTime);
  starts.push_back(engine::Time::time());
  while (pauses.size() < expected.size() &&
         RunUntil([&] { return Burning().size() > burning; }, 5)) {
    burning = Burning().size();
    pauses.push_back(game_->WaitTime);
    starts.push_back(engine::Time::time());
  }
  ASSERT_EQ(pauses.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(pauses[i], expected[i], 0.006) << i;
    // Each pause is waited out before the next draw.
    if (i > 0) {
      EXPECT_GE(starts[i] - starts[i - 1], pauses[i - 1] - 0.02) << i;
    }
  }
  EXPECT_EQ(Cash(), 0);
}

TEST_F(FirefighterRulesTest, TheWindowPutOutLastGetsNoNewFire) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_GT(game_->Windows.size(), 1u);
  // All the other windows burn, so each draw lands on the window put out
  // last.
  GrowAndPutOut(0, 0.1f);
  ASSERT_EQ(game_->LastWindow.get(), game_->Windows[0].get());
  for (size_t k = 1; k < game_->Windows.size(); ++k) FireOf(static_cast<int>(k))->StartFire();
  const float wait = game_->WaitTime;
  game_->gameObject()->SendMessage("StartGame");
  RunFor(15);
  EXPECT_FALSE(FireOf(0)->Burning);
  // No start shortened the pauses; only the rounds did.
  EXPECT_LT(game_->WaitTime, wait);
  float rounds = wait;
  while (rounds > game_->WaitTime + 1e-3f) rounds *= FirefighterController::kWaitFactor;
  EXPECT_NEAR(rounds, game_->WaitTime, 1e-3f);
}

TEST_F(FirefighterRulesTest, TheJetChasesTheFingerAtItsSpeedStopsUnderItAndStaysOnScreen) {
  ASSERT_NE(Load(), nullptr);
  FirefighterWaterBeam* jet = game_->WaterBeam.get();
  EXPECT_FALSE(jet->allowMove);
  EXPECT_NEAR(jet->transform()->localPosition().y, FirefighterWaterBeam::kHiddenPosition.y, 1e-4);
  ASSERT_TRUE(Begin());
  const Vector3 start = jet->transform()->localPosition();
  EXPECT_NEAR(start.x, -1.75f, 1e-3);
  EXPECT_NEAR(start.y, -0.98f, 1e-3);

  const Vector3 finger{1.25f, -1.78f, 0};
  world().input().PointerDown(OnScreen(finger));
  Frames(1);
  RunFor(0.5);
  // No faster than 2.5 units a second.
  const Vector3 half = jet->transform()->position();
  EXPECT_LE(std::hypot(half.x - start.x, half.y - start.y), 2.5f * 0.5f + 0.05f);
  EXPECT_GT(half.x, start.x + 0.8f);
  RunFor(4);
  const Vector3 there = jet->transform()->position();
  EXPECT_NEAR(there.x, finger.x, 0.05);
  EXPECT_NEAR(there.y, finger.y + FirefighterWaterBeam::kAimLift, 0.05);
  world().input().PointerUp(OnScreen(finger));
  Frames(2);

  // A finger off the top edge: the jet stops at the screen's edge.
  world().input().PointerDown(OnScreen({0, 6, 0}));
  Frames(1);
  RunFor(6);
  EXPECT_NEAR(jet->transform()->position().y, jet->screenTopLeft.y, 0.05);
  world().input().PointerUp(OnScreen({0, 6, 0}));
  Frames(2);
  EXPECT_EQ(jet->rb2d->velocity().y, 0);
}

TEST_F(FirefighterRulesTest, WithoutTheJobKeysTheGameLogsAndRunsOnZerosToItsEndPopup) {
  ASSERT_NE(Load("15", "150"), nullptr);
  const Bundle left = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  for (const char* key : {"job_id", "user_job_id", "salary_per_item", "min_success_salary",
                          "job_level", "job_name", "description"})
    EXPECT_FALSE(left.contains(key)) << key;

  // The scene again, with nothing left to read.
  ASSERT_NE(Load("15", "150", false), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  EXPECT_EQ(game_->SalaryPerItem, 0);
  ASSERT_TRUE(Begin());
  // The hold hint over the fifth window.
  ASSERT_NE(game_->MiniGameHelp.get(), nullptr);
  EXPECT_TRUE(game_->MiniGameHelp->active);
  GrowAndPutOut(3, 0.3f);
  EXPECT_EQ(Cash(), 0);
  game_->CashCounter->GameTimer->timeLeft = 0.1f;
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 5));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 0);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success) << "0 of a diploma at 0";
}

}  // namespace
