// The slingshot job in its scene: one shot through several balloons paying
// growing multiples with their announcements, the multiplier starting over
// with the next shot, the pull held to its circle and the shot's power to
// its cap, the presses and touches that do nothing, the balloons' values,
// sides and colours, and the start of play with and without the job keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "SlingshotGameSupport.h"
#include "engine/Collision2D.h"
#include "engine/Debug.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/minigames/action/slingshot/SlingshotAmmo.h"
#include "game/minigames/action/slingshot/SlingshotAutoDestroyParticleSystem.h"
#include "game/minigames/action/slingshot/SlingshotBagScript.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

using SlingshotGameTest = slingshot_test::SlingshotGameTest;

std::string Text(const engine::Ref<GameObject>& go) {
  return go->GetComponent<engine::TextLabel>()->text;
}

TEST_F(SlingshotGameTest, OneShotThroughFiveBalloonsPaysGrowingMultiplesAndTheNextShotStartsOver) {
  SlingshotGameController* game = Load("5");
  ASSERT_TRUE(Begin());
  // On the straight shot's way up, lowest first.
  const struct {
    float y;
    int value;
    int cash;               // after its pop
    const char* announced;  // none for the first
    int bonus;
  } pops[] = {{-2.4f, 5, 5, nullptr, 0},
              {-0.9f, 8, 21, "Double Pop!", 8},
              {0.6f, 4, 33, "Triple Pop!", 16},
              {2.1f, 3, 45, "Quad Pop!", 25},
              {3.6f, 2, 55, "Monster Pop!", 33}};
  std::vector<engine::Ref<Balloon>> balloons;
  for (const auto& p : pops) balloons.push_back(PlaceBalloon({0, p.y, -0.6f}, p.value));
  const engine::Color first = balloons[0]->GetComponent<engine::SpriteRenderer>()->color();

  Shoot();
  for (size_t i = 0; i < std::size(pops); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(RunUntil([&] { return game->goldMultiplier == static_cast<int>(i) + 1; }, 2));
    EXPECT_EQ(game->CashCounter->CashAmount, pops[i].cash);
    EXPECT_EQ(game->bonusGold, pops[i].bonus);
    if (!pops[i].announced) {
      EXPECT_FALSE(game->goldMultiplierText->activeSelf());
      // The first pop's floating number and its burst in the balloon's
      // colour.
      auto* number = GameObject::Find("FloatingNumber(Clone)");
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(number->GetComponent<engine::TextLabel>()->text, "5!");
      EXPECT_NEAR(number->transform()->position().y, pops[0].y, 1e-4);
      auto* burst = GameObject::Find("BalloonPop(Clone)");
      ASSERT_NE(burst, nullptr);
      EXPECT_EQ(burst->GetComponent<SlingshotAutoDestroyParticleSystem>()->startColor, first);
      continue;
    }
    EXPECT_TRUE(game->goldMultiplierText->activeSelf());
    EXPECT_EQ(Text(game->goldMultiplierText), pops[i].announced);
    EXPECT_TRUE(game->bonusGoldText->activeSelf());
    EXPECT_EQ(Text(game->bonusGoldText), "Bonus gold: " + std::to_string(pops[i].bonus));
  }
  Frames(1);
  for (const auto& popped : balloons) EXPECT_FALSE(popped);

  // The texts stay 2 s after the last pop, and the numbers and bursts go.
  RunFor(1.8);
  EXPECT_TRUE(game->goldMultiplierText->activeSelf());
  RunFor(0.3);
  EXPECT_FALSE(game->goldMultiplierText->activeSelf());
  EXPECT_FALSE(game->bonusGoldText->activeSelf());
  EXPECT_EQ(GameObject::Find("FloatingNumber(Clone)"), nullptr);
  EXPECT_EQ(GameObject::Find("BalloonPop(Clone)"), nullptr);

  // 1.4 s after the release the stone is back at rest as it was.
  ASSERT_TRUE(BackAtRest());
  SlingshotShooting* stone = Stone();
  EXPECT_EQ(game->goldMultiplier, 0);
  EXPECT_EQ(game->bonusGold, 0);
  Frames(2);
  EXPECT_NEAR(glm::distance(stone->transform()->position(), SlingshotScene::kStoneAt), 0, 1e-4);
  EXPECT_EQ(stone->rb2d->velocity(), engine::Vector2(0, 0));
  EXPECT_EQ(stone->rb2d->gravityScale, 0);
  EXPECT_TRUE(stone->circleCollider->isTrigger);
  EXPECT_EQ(stone->stoneSprite->localScale(), stone->startScale);

  // The next shot's first balloon pays its value once again.
  PlaceBalloon({0, 0, -0.6f}, 7);
  Shoot();
  ASSERT_TRUE(RunUntil([&] { return game->goldMultiplier == 1; }, 2));
  EXPECT_EQ(game->CashCounter->CashAmount, 62);
  EXPECT_FALSE(game->goldMultiplierText->activeSelf());
}

TEST_F(SlingshotGameTest, ThePullStopsThreeFromTheFirstTouchAndTheShotsPowerAtTen) {
  const Vector3 rest = SlingshotScene::kStoneAt;
  const struct {
    Vector3 press;
    Vector3 finger;
    Vector3 stone;  // where the pull leaves it
    float powerMultiplier;
  } pulls[] = {
      {rest, rest + Vector3{0, -1.4f, 0}, rest + Vector3{0, -1.4f, 0}, 1.6f},  // within
      {rest, rest + Vector3{-4, -3, 0}, rest + Vector3{-2.4f, -1.8f, 0}, 1.6f},
      {rest, rest + Vector3{6, 0, 0}, rest + Vector3{3, 0, 0}, 1.6f},
      // Off the stone's middle, still on its touch area: the circle is
      // around the touch.
      {rest + Vector3{0.4f, 0, 0}, rest + Vector3{0.4f, -5, 0}, rest + Vector3{0.4f, -3, 0}, 1.6f},
      // Far enough for the cap.
      {rest, rest + Vector3{0, -3, 0}, rest + Vector3{0, -3, 0}, 5},
  };
  for (const auto& p : pulls) {
    SCOPED_TRACE(p.finger.x);
    SCOPED_TRACE(p.finger.y);
    SlingshotGameController* game = Load();
    ASSERT_TRUE(Begin());
    SlingshotShooting* stone = Stone();
    stone->powerMultiplier = p.powerMultiplier;
    Press(p.press);
    MoveTo(p.finger);
    const Vector3 at = stone->transform()->position();
    EXPECT_NEAR(at.x, p.stone.x, 1e-3);
    EXPECT_NEAR(at.y, p.stone.y, 1e-3);
    EXPECT_NEAR(glm::distance(stone->bag->position(), at + Vector3{0, -0.25f, -0.3f}), 0, 1e-4);
    Release(p.finger);
    const float expected = std::min(
        (glm::distance(rest, at + Vector3{0, -0.25f, -0.3f}) + 1) * p.powerMultiplier, 10.0f);
    EXPECT_NEAR(stone->power, expected, 1e-3);
    EXPECT_TRUE(stone->thrown);
    EXPECT_FALSE(stone->circleCollider->isTrigger);
    const engine::Vector2 v = stone->rb2d->velocity();
    EXPECT_NEAR(v.x, expected * (rest.x - at.x), 1e-2);
    EXPECT_NEAR(v.y, expected * (rest.y - at.y), 1e-2);
    EXPECT_NEAR(glm::length(stone->bagrb2d->velocity() - v * 0.7f), 0, 1e-2);

    // The next stone moves up to the pouch from 0.9 s on and the one behind
    // it fades in; by 1.4 s both are back in their places. The stone is
    // back at rest 1.4 s after the release, not before.
    SlingshotAmmo* ammo = game->ammo;
    RunFor(0.8);
    EXPECT_EQ(ammo->stone0->transform()->localPosition(), SlingshotAmmo::kFrontAt);
    EXPECT_EQ(ammo->stone1->alpha(), 0);
    RunFor(0.35);
    EXPECT_LT(ammo->stone0->transform()->localPosition().x, SlingshotAmmo::kFrontAt.x);
    EXPECT_GT(ammo->stone1->alpha(), 0);
    RunFor(0.18);
    EXPECT_TRUE(stone->thrown);
    RunFor(0.1);
    EXPECT_FALSE(stone->thrown);
    EXPECT_EQ(ammo->stone0->transform()->localPosition(), SlingshotAmmo::kFrontAt);
    EXPECT_EQ(ammo->stone0->alpha(), 1);
    EXPECT_EQ(ammo->stone1->transform()->localPosition(), SlingshotAmmo::kBackAt);
    EXPECT_EQ(ammo->stone1->alpha(), 0);

    // The pouch springs back to its goal.
    RunFor(1.5);
    const Vector3 pouch = stone->bag->position();
    EXPECT_NEAR(pouch.x, SlingshotScene::kBagGoalAt.x, 0.1);
    EXPECT_NEAR(pouch.y, SlingshotScene::kBagGoalAt.y, 0.2);
    EXPECT_EQ(game->CashCounter->CashAmount, 0);
  }
}

TEST_F(SlingshotGameTest, OnlyAPressOnTheRestingStoneInPlayPullsAndOnlyAThrownStonePops) {
  SlingshotGameController* game = Load();
  SlingshotShooting* stone = Stone();
  const Vector3 rest = SlingshotScene::kStoneAt;
  auto atRest = [&] { return glm::distance(stone->transform()->position(), rest) < 1e-4f; };

  // Before play the stone takes no pull.
  game->gameObject()->SendMessage("StartGame");
  RunFor(1);
  Press(rest);
  MoveTo(rest + kStraightDown);
  Release(rest + kStraightDown);
  EXPECT_TRUE(atRest());
  EXPECT_FALSE(stone->thrown);
  ASSERT_TRUE(RunUntil([stone] { return !stone->paused; }, 3));

  // A press beside the stone's touch area, pulled and let go.
  Press(rest + Vector3{0.8f, 0, 0});
  MoveTo(rest + Vector3{0.8f, -3, 0});
  Release(rest + Vector3{0.8f, -3, 0});
  EXPECT_TRUE(atRest());
  EXPECT_FALSE(stone->thrown);

  // A balloon over the resting stone, and one the pulled stone passes
  // through, stay; the shot goes up past both of them.
  Balloon* over = PlaceBalloon(rest + Vector3{-1.2f, 0, -0.6f}, 9);
  Balloon* crossed = PlaceBalloon(rest + Vector3{-2, -1.4f, -0.6f}, 9);
  stone->transform()->set_position(rest + Vector3{-1.2f, 0, 0});
  RunFor(0.2);
  stone->transform()->set_position(rest);
  Frames(2);
  Press(rest);
  MoveTo(rest + Vector3{-2, -1.4f, 0});
  MoveTo(rest + kStraightDown);
  Release(rest + kStraightDown);
  // A press while the stone flies does not catch it.
  Press(stone->transform()->position());
  EXPECT_FALSE(stone->aiming);
  Release(stone->transform()->position());
  RunFor(1);
  EXPECT_TRUE(over->gameObject()->alive());
  EXPECT_TRUE(crossed->gameObject()->alive());
  EXPECT_EQ(game->CashCounter->CashAmount, 0);
  EXPECT_EQ(game->goldMultiplier, 0);
}

TEST_F(SlingshotGameTest, ABalloonsValueIsItsMotionTimesTheSalaryPlusTwoAtMostTwenty) {
  const struct {
    float moveSpeed, sideSpeed, sideMovement;
    int salary;
    int value;
  } values[] = {
      {1, 1, 1, 5, 7},           {2, 1.5f, 1.2f, 3, 12},  // 12.8
      {0.5f, 0.1f, 0.1f, 5, 2},  {1, 1, 1, 18, 20},
      {1, 1, 1, 19, 20},  // 21
      {3.4f, 1.6f, 1.6f, 5, 20}, {3.4f, 1.6f, 1.6f, 2000000000, 20},
      {1, 1, 1, 0, 2},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.salary);
    EXPECT_EQ(Balloon::GoldValue(v.moveSpeed, v.sideSpeed, v.sideMovement, v.salary), v.value);
  }
}

TEST_F(SlingshotGameTest, BalloonsRiseFromBothSidesInFiveColoursWithTheirValuesWrittenOnThem) {
  for (const char* salary : {"1", "1000"}) {
    SCOPED_TRACE(salary);
    SlingshotGameController* game = Load(salary);
    game->gameObject()->SendMessage("StartGame");
    RunFor(0.45);
    EXPECT_TRUE(Balloons().empty()) << "the first comes 0.5 s after the start";
    RunFor(0.1);
    EXPECT_EQ(Balloons().size(), 1u);

    std::set<int> seen;
    std::set<int> sides;
    std::set<std::vector<float>> colours;
    for (int frame = 0; frame < 60 * 40; ++frame) {
      Frames(1);
      for (Balloon* b : Balloons()) {
        const Vector3 at = b->transform()->position();
        EXPECT_LT(at.y, Balloon::kTopY + 0.1f);
        // It drifts no faster than its side speed, and turns back at its
        // bounds, overshooting by what a force of 1 takes to stop it.
        if (b->moveSpeed != 0) {
          EXPECT_LE(std::abs(b->rb2d->velocity().x), b->sideSpeed + 0.05f);
          EXPECT_GE(at.x, b->minX - 1.3f);
          EXPECT_LE(at.x, b->maxX + 1.3f);
        }
        // Its values are drawn on its first frame, after the one it was
        // made in.
        if (b->moveSpeed == 0 || !seen.insert(b->GetInstanceID()).second) continue;
        const float x = (b->minX + b->maxX) / 2;
        EXPECT_NEAR(x, std::round(x), 1e-4);
        EXPECT_GE(std::abs(x), 3);
        EXPECT_LE(std::abs(x), 7);
        sides.insert(x < 0 ? -1 : 1);
        EXPECT_NEAR(at.z, -0.6f, 1e-5);
        EXPECT_GE(b->moveSpeed, 0.5f);
        EXPECT_LE(b->moveSpeed, 3.4f);
        EXPECT_GE(b->sideMovement, 0.1f);
        EXPECT_LE(b->sideMovement, 1.6f);
        EXPECT_GE(b->sideSpeed, 0.1f);
        EXPECT_LE(b->sideSpeed, 1.6f);
        const Vector3 scale = b->transform()->localScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_GE(scale.x, 1.8f);
        EXPECT_LE(scale.x, 2.8f);
        EXPECT_EQ(scale.z, 1);
        EXPECT_LE(b->goldValue, 20);
        EXPECT_EQ(b->goldValue, Balloon::GoldValue(b->moveSpeed, b->sideSpeed, b->sideMovement,
                                                   std::stoi(salary)));
        EXPECT_EQ(
            b->transform()->Find("Text")->gameObject()->GetComponent<engine::TextLabel>()->text,
            std::to_string(b->goldValue));
        const engine::Color c = b->GetComponent<engine::SpriteRenderer>()->color();
        colours.insert({c.r, c.g, c.b, c.a});
      }
    }
    // One every 0.4 to 1.5 s.
    EXPECT_GE(seen.size(), 26u);
    EXPECT_LE(seen.size(), 101u);
    EXPECT_EQ(sides.size(), 2u);
    const std::set<std::vector<float>> allowed = {
        {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
    EXPECT_EQ(colours, allowed);
  }
}

TEST_F(SlingshotGameTest, PlayOpensAfterTheCountdownAndMissingJobKeysLeaveZeros) {
  SlingshotGameController* game = Load();
  GameTimerScript* timer = game->CashCounter->GameTimer;
  EXPECT_EQ(timer->timerText->text, "60");
  EXPECT_TRUE(game->MiniGameIntroContainer->gameObject()->activeSelf());
  EXPECT_EQ(game->MiniGameIntroContainer->IntroTitle->text, "Balloon popper");
  EXPECT_FALSE(game->slingshot->activeSelf());
  EXPECT_FALSE(game->stone->activeSelf());
  EXPECT_FALSE(game->GetComponent<BalloonManager>()->enabled());

  game->gameObject()->SendMessage("StartGame");
  Frames(1);
  EXPECT_TRUE(game->slingshot->activeSelf());
  EXPECT_TRUE(game->stone->activeSelf());
  EXPECT_TRUE(game->GetComponent<BalloonManager>()->enabled());
  RunFor(2.9);
  EXPECT_TRUE(Stone()->paused) << "the countdown runs 3 s";
  EXPECT_NEAR(timer->timeLeft, 60, 1e-3);
  ASSERT_TRUE(RunUntil([this] { return !Stone()->paused; }, 0.3));
  // The quit button comes with the countdown's go, a frame or two on.
  ASSERT_TRUE(RunUntil([game] { return game->JobExitButton->gameObject()->activeSelf(); }, 0.2));
  RunFor(1);
  EXPECT_LT(timer->timeLeft, 59.5f);

  // Without the job keys: the log line, the values at zero, and play.
  Load("5", "150", false);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  EXPECT_EQ(game_->SalaryPerItem, 0);
  ASSERT_TRUE(Begin());
  RunFor(2);
  ASSERT_FALSE(Balloons().empty());
  for (Balloon* b : Balloons()) EXPECT_EQ(b->goldValue, 2);
  PlaceBalloon({0, 0, -0.6f}, 2);
  Shoot();
  ASSERT_TRUE(RunUntil([this] { return game_->goldMultiplier == 1; }, 2));
  EXPECT_EQ(game_->CashCounter->CashAmount, 2);
}

}  // namespace
