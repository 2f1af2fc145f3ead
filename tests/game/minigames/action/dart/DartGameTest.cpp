// The dart job in its scene: the pay of each ring, the landings exactly on
// a ring's line, the bullseye banner's streak, aiming by dragging the dart
// in hand, the shake's rhythm, the end of play waiting for the salary bar,
// and the quit button out of play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "DartGameSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/common/Player.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/minigames/action/dart/DartAmmo.h"
#include "game/minigames/action/dart/DartCircle.h"
#include "game/minigames/action/dart/DartContent.h"
#include "game/minigames/action/dart/DartController.h"
#include "game/minigames/action/dart/DartPool.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/ui/GameTimerScript.h"
#include "game/ui/Popup.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

using DartGameTest = dart_test::DartGameTest;

// Landings on the board's horizontal through the centre, d to its right.
Vector3 AtDistance(float d) { return DartController::kBoardCentre + Vector3{d, 0, 0}; }

struct RingCase {
  float distance;
  int payAt15;
  int payAt4;
  bool falls;
};

TEST_F(DartGameTest,
       PlayOpensAfterTheCountdownWithQuitButtonHintAndMusicAndAContinueKeepsTheBoard) {
  DartController* game = Load("15");
  // The first frame: the timer set, the music on, input closed.
  GameTimerScript* timer = game->CashCounter->GameTimer;
  EXPECT_EQ(timer->timerText->text, "80");
  ASSERT_TRUE(game->musicSource->enabled());
  EXPECT_TRUE(game->musicSource->isPlaying());
  EXPECT_NE(std::find(game->musicClips.begin(), game->musicClips.end(), game->musicSource->clip),
            game->musicClips.end());
  EXPECT_FALSE(game->canClick);
  EXPECT_FALSE(game->JobExitButton->gameObject()->activeSelf());

  game->gameObject()->SendMessage("StartGame");
  RunFor(2.9);
  EXPECT_FALSE(game->canClick) << "the countdown runs 3 s";
  EXPECT_NEAR(timer->timeLeft, 80, 1e-3);
  ASSERT_TRUE(RunUntil([game] { return game->canClick; }, 1));
  EXPECT_TRUE(game->JobExitButton->gameObject()->activeSelf());
  EXPECT_TRUE(game->MiniGameHelp->active);
  EXPECT_NEAR(game->MiniGameHelp->checkPos.y, DartScene::kAmmoAt.y - 1.5f, 1e-4);
  EXPECT_NEAR(game->musicSource->volume(), 0.2f, 0.05f);
  RunFor(1.1);
  EXPECT_NEAR(game->musicSource->volume(), 1, 1e-4);
  EXPECT_LT(timer->timeLeft, 79);

  ThrowAt(DartController::kBoardCentre + Vector3{1, 0, 0});
  game->gameObject()->SendMessage("PauseGame");
  EXPECT_FALSE(game->canClick);
  RunFor(1.1);
  EXPECT_NEAR(game->musicSource->volume(), 0.2f, 1e-4);

  game->gameObject()->SendMessage("ContinueGame", 10);
  EXPECT_EQ(timer->timerText->text, "10");
  RunFor(2.9);
  EXPECT_FALSE(game->canClick);
  ASSERT_TRUE(RunUntil([game] { return game->canClick; }, 1));
  RunFor(1.1);
  EXPECT_LT(timer->timeLeft, 9.5f);
  EXPECT_NEAR(game->musicSource->volume(), 1, 1e-4);
  // The salary and the dart on the board stay.
  EXPECT_EQ(game->CashCounter->CashAmount, 3);
  EXPECT_EQ(ActiveDarts().size(), 1u);
}

TEST_F(DartGameTest, EachRingPaysItsShareOfTheSalaryPerItemTruncated) {
  const RingCase rings[] = {
      {0.05f, 15, 4, false},  // bullseye: the whole salary per item
      {0.15f, 7, 2, false},   // half
      {1.0f, 3, 0, false},    // a fifth: at 4 nothing, but the dart stays
      {2.0f, 1, 0, false},    // a tenth
      {2.6f, 0, 0, true},     // off the board
  };
  for (const char* salary : {"15", "4"}) {
    for (const RingCase& ring : rings) {
      SCOPED_TRACE(std::string("salary ") + salary + ", distance " + std::to_string(ring.distance));
      DartController* game = Load(salary);
      ASSERT_TRUE(Begin());
      // Spread to the right of the centre by dragging: the finger holds
      // three units below the landing.
      ThrowAt(AtDistance(ring.distance));
      const int expected = std::string(salary) == "15" ? ring.payAt15 : ring.payAt4;
      EXPECT_EQ(game->CashCounter->CashAmount, expected);
      RunFor(1.5);
      std::vector<GameObject*> out = ActiveDarts();
      if (ring.falls) {
        EXPECT_TRUE(out.empty() || out[0]->transform()->position().y < -5);
      } else {
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NEAR(glm::distance(out[0]->transform()->position(), AtDistance(ring.distance)), 0,
                    1e-3);
      }
    }
  }
}

TEST_F(DartGameTest, ALandingExactlyOnARingsLinePaysNothingAndFalls) {
  DartController* game = Load("15");
  ASSERT_TRUE(Begin());
  for (float line : {DartController::kBullseyeRadius, DartController::kInnerRadius,
                     DartController::kMiddleRadius, DartController::kOuterRadius}) {
    SCOPED_TRACE(line);
    // The point a release throws to, exactly on the line.
    game->ThrowDart(AtDistance(line), true);
    RunFor(1.5);
    EXPECT_EQ(game->CashCounter->CashAmount, 0);
    for (GameObject* dart : ActiveDarts()) EXPECT_LT(dart->transform()->position().y, -5);
    RunFor(1);
    EXPECT_TRUE(ActiveDarts().empty());
  }
}

TEST_F(DartGameTest, BullseyesInARowClimbTheBannerToItsLastTextAndAnythingElseStartsOver) {
  DartController* game = Load("15");
  // A banner of two texts.
  game->bullseyeTexts.resize(2);
  ASSERT_TRUE(Begin());
  const Vector3 bull = AtDistance(0.02f);
  const struct {
    Vector3 at;
    int shown;  // the text on show, -1 none
    int streakAfter;
  } steps[] = {
      {bull, 0, 1}, {bull, 1, 1},
      {bull, 1, 1}, {AtDistance(1.0f), -1, 0},  // a landing off the bullseye
      {bull, 0, 1}, {AtDistance(3.0f), -1, 0},  // a miss
      {bull, 0, 1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    game->dartAmmo->transform()->set_position(steps[i].at);
    game->dartAmmo->Release();
    EXPECT_EQ(game->bullseyeAmount, steps[i].streakAfter);
    RunFor(0.5);
    for (int t = 0; t < 2; ++t)
      EXPECT_EQ(game->bullseyeTexts[static_cast<size_t>(t)]->activeSelf(), t == steps[i].shown)
          << "text " << t;
    if (steps[i].shown >= 0) {
      // Up to twice its size, then away, and the text with it.
      EXPECT_GT(game->bullseyeObject->transform()->localScale().x, 1);
      RunFor(2.5);
      EXPECT_NEAR(game->bullseyeObject->transform()->localScale().x, 0, 1e-4);
      EXPECT_FALSE(game->bullseyeTexts[static_cast<size_t>(steps[i].shown)]->activeSelf());
    }
  }
}

TEST_F(DartGameTest, OnlyAPressOnTheDartInHandAfterTheCountdownThrows) {
  DartController* game = Load("15");
  // Before the countdown has ended the dart in hand takes no drag.
  Drag(DartScene::kAmmoAt, AtDistance(0) - Vector3{0, DartAmmo::kLift, 0});
  EXPECT_TRUE(ActiveDarts().empty());
  ASSERT_TRUE(Begin());
  // A press beside the dart, dragged and let go.
  Drag(DartScene::kAmmoAt + Vector3{1.5f, 0, 0}, AtDistance(0) - Vector3{0, DartAmmo::kLift, 0});
  EXPECT_TRUE(ActiveDarts().empty());
  EXPECT_EQ(game->CashCounter->CashAmount, 0);
  // The dart in hand: a throw.
  ThrowAt(AtDistance(0));
  EXPECT_EQ(ActiveDarts().size(), 1u);
  EXPECT_EQ(game->CashCounter->CashAmount, 15);
}

TEST_F(DartGameTest, TheShakeStepsOncePerFrameWhateverTheFrameLengthAndStartsOverWithEachDart) {
  for (double dt : {1.0 / 60, 1.0 / 20}) {
    SCOPED_TRACE(dt);
    DartController* game = Load("15");
    DartAmmo* ammo = game->dartAmmo;
    ammo->randomnessMin = ammo->randomnessMax = 1;
    ammo->bobbingAmount = 0.2f;
    ASSERT_TRUE(Begin());
    Press(DartScene::kAmmoAt);
    // The hand catches up, then wavers within the shake around three units
    // above the finger.
    Frames(20, dt);
    const Vector3 held = DartScene::kAmmoAt + Vector3{0, DartAmmo::kLift, 0};
    float lowX = 1e9f, highX = -1e9f;
    for (int i = 0; i < 20; ++i) {
      Frames(1, dt);
      const Vector3 at = ammo->transform()->position();
      EXPECT_LE(std::abs(at.y - held.y), 0.35f);
      lowX = std::min(lowX, at.x - held.x);
      highX = std::max(highX, at.x - held.x);
    }
    EXPECT_GE(lowX, -0.35f);
    EXPECT_LE(highX, 0.35f);
    EXPECT_GT(highX - lowX, 0.1f);
    // The press's own frame steps too.
    const int frames = 41;
    const float expectX = std::fmod(frames * ammo->bobbinSpeed, glm::two_pi<float>());
    const float expectY = std::fmod(frames * 2 * ammo->bobbinSpeed, glm::two_pi<float>());
    EXPECT_NEAR(ammo->timerX, expectX, 1e-3);
    EXPECT_NEAR(ammo->timerY, expectY, 1e-3);
    Release(DartScene::kAmmoAt);
    EXPECT_EQ(ammo->timerX, 0);
    EXPECT_EQ(ammo->timerY, 0);
    // The next dart slides in to its rest.
    RunFor(0.5);
    EXPECT_NEAR(glm::distance(ammo->transform()->position(), DartScene::kAmmoAt), 0, 1e-4);
  }
}

TEST_F(DartGameTest, TimeUpClosesInputAndTheEndPopupWaitsForTheSalaryBar) {
  DartController* game = Load("15");
  ASSERT_TRUE(Begin());
  ThrowAt(AtDistance(0));
  RunFor(1);
  GameProgressBarScript* bar = game->CashCounter->ProgressBar;
  // A bar still moving holds the popup back.
  bar->isAnimating = true;
  game->gameObject()->SendMessage("PauseGame");
  EXPECT_FALSE(game->canClick);
  RunFor(2);
  EXPECT_EQ(MiniGameEndedPopup::Instance(), nullptr);
  bar->isAnimating = false;
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 1));
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 15);
  EXPECT_FALSE(popup->Success);
  EXPECT_EQ(MiniGameEndedPopup::GetContinueGameTime(), game->ExtraTime);
  EXPECT_EQ(MiniGameEndedPopup::GetContinueGameLives(), 0);
  EXPECT_EQ(MiniGameEndedPopup::GameController().get(), game->gameObject());
}

// The quit button out of play: from time up until a continue's countdown
// has ended.
class DartQuitTest : public DartGameTest {
 protected:
  static constexpr const char* kCity = "BackInTown";
  void SetUp() override {
    DartGameTest::SetUp();
    GiveDevice();
    engine::SceneManager::Register(kCity, [](engine::Scene&) { GameObject::Create("CityRoot"); });
    Player::Data().currentCitySceneName = kCity;
  }
  // Taps where the quit button stands, shown or not; whether that asked.
  bool QuitAsks() {
    GameObject* button = game_->JobExitButton->gameObject();
    world().input().PointerDown(OnScreen(button->transform()->position()));
    world().input().PointerUp(OnScreen(button->transform()->position()));
    return RunUntil([] { return ExitGamePopupScript::Showing(); }, 0.5);
  }
  bool QuitShown() const { return game_->JobExitButton->gameObject()->activeInHierarchy(); }
  // A job's result is in the bundle.
  static bool Written() {
    const auto bundle = ParameterPassing::GetResultBundle();
    return bundle && bundle->count("post_job") > 0;
  }
};

// Time up hides the quit button while the salary bar fills and the end
// popup is open; a bought continue shows it again once its countdown has
// ended, and play reopens with all ten seconds.
TEST_F(DartQuitTest, TimeUpHidesTheQuitButtonUntilAContinuesCountdownHasEnded) {
  DartController* game = Load("15");
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(QuitShown());
  ThrowAt(AtDistance(0));
  GameProgressBarScript* bar = game->CashCounter->ProgressBar;
  bar->isAnimating = true;
  game->gameObject()->SendMessage("PauseGame");
  EXPECT_FALSE(QuitShown());
  EXPECT_FALSE(QuitAsks());
  RunFor(1);
  bar->isAnimating = false;
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 1));
  EXPECT_FALSE(Written());
  RunFor(0.5);

  // The offer's purchase, as the end popup finds it when on top again.
  ParameterPassing::PutResult("purchased_continue", "1");
  MiniGameEndedPopup::Instance()->RefreshPopup();
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
  GameTimerScript* timer = game->CashCounter->GameTimer;
  EXPECT_EQ(timer->timerText->text, "10");
  RunFor(1);
  EXPECT_FALSE(QuitShown()) << "the countdown runs";
  EXPECT_FALSE(QuitAsks());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_TRUE(RunUntil([game] { return game->canClick; }, 3));
  EXPECT_TRUE(QuitShown());
  EXPECT_NEAR(timer->timeLeft, 10, 0.1f);
  EXPECT_FALSE(Written());
}

// Time up that lands while the quit's question is open: yes ends the job,
// which writes its result once, and no end popup opens over the way back.
TEST_F(DartQuitTest, TimeUpWhileTheQuitAsksOpensNoEndPopupAfterYes) {
  DartController* game = Load("15");
  ASSERT_TRUE(Begin());
  ThrowAt(AtDistance(0));
  ASSERT_TRUE(QuitAsks());
  GameProgressBarScript* bar = game->CashCounter->ProgressBar;
  bar->isAnimating = true;
  game->gameObject()->SendMessage("PauseGame");
  RunFor(0.5);
  ASSERT_TRUE(Tap("YesButton"));
  const auto first = ParameterPassing::GetResultBundle();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->at("earned_cash"), "15");
  bar->isAnimating = false;
  bool popup = false;
  ASSERT_TRUE(RunUntil(
      [&popup] {
        popup = popup || MiniGameEndedPopup::Instance() != nullptr;
        return GameObject::Find("CityRoot") != nullptr;
      },
      45));
  EXPECT_FALSE(popup) << "the end popup opened over the way back";
  EXPECT_EQ(ParameterPassing::GetResultBundle(), first);
}

TEST_F(DartGameTest, WithoutTheJobKeysTheGameRunsAndNoThrowPays) {
  DartController* game = Load("15", "150", /*withKeys=*/false);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, MiniGameBehaviour::kMissingJobValuesLog));
  ASSERT_TRUE(Begin());
  ThrowAt(AtDistance(0));
  EXPECT_EQ(ActiveDarts().size(), 1u);
  EXPECT_EQ(game->CashCounter->CashAmount, 0);
}

TEST_F(DartGameTest, TheRingPaysMoreTheSmallerItIsAndShrinksFasterAfterAGoodScore) {
  DartController* game = Load("12");
  ASSERT_TRUE(Begin());
  DartCircle* ring = game->DartCircle;
  // Invisible until something scores it.
  EXPECT_EQ(ring->transform()->localScale(), Vector3(0, 0, 0));
  const struct {
    float scale;
    int pay;
    float timeAfter;  // seconds of the next shrink
  } cases[] = {
      {1.0f, 0, 2.0f},     // full size pays nothing
      {0.05f, 12, 1.95f},  // nearly gone: the whole salary per item, and faster
      {0.3f, 4, 1.90f},    // a third
      {0.1f, 3, 1.85f},    // exactly 0.1 falls to the quarter
      {0.7f, 3, 1.80f},    // a quarter
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const size_t dartsBefore = ActiveDarts().size();
    ring->transform()->set_localScale({c.scale, c.scale, 1});
    EXPECT_EQ(ring->GetCash(game->SalaryPerItem), c.pay);
    EXPECT_NEAR(ring->time, c.timeAfter, 1e-4);
    // The ring starts over from full size; the dart it threw is unscored.
    EXPECT_EQ(ring->transform()->localScale().x, 1);
    EXPECT_EQ(ActiveDarts().size(), dartsBefore + 1);
    EXPECT_EQ(game->CashCounter->CashAmount, 0);
    Frames(1);
  }
  // A point of its rim lies at the ring's radius from the board's centre.
  ring->transform()->set_localScale({0.5f, 0.5f, 1});
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(glm::distance(ring->RandomPosition(), DartController::kBoardCentre),
                0.5f * DartCircle::kRimRadius, 1e-4);
  // The shrink never gets quicker than one second.
  ring->time = 1.02f;
  ring->Reset(true);
  EXPECT_EQ(ring->time, 1.0f);
}

}  // namespace
