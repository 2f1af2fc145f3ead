// The field warden's job played whole against the loopback backend: from
// the launch keys through the intro and the countdown, birds shot out of
// the sky, time running out into the time-only end popup with the diploma
// missed and the field standing still, a continue bought for tickets that
// keeps the salary and the shells, the diploma made, and the popup's
// finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HunterGameSupport.h"
#include "JobTestSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/BuyContinueScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::GameObject;

namespace {

class HunterJobTest : public job_test::JobTest<hunter_test::HunterGameTest> {
 protected:
  bool EndPopupOpen() {
    return RunUntil([] { return JobEndedPopup::Instance() != nullptr; }, 70, 1.0 / 30);
  }
  // The first bird of the wave still flying, shot once the gun is loaded.
  bool ShootABird() {
    if (!Loaded()) return false;
    for (const auto& bird : game_->animals)
      if (bird && !bird->IsDead) {
        ShootAt(bird.get());
        return bird->IsDead;
      }
    return false;
  }
};

TEST_F(HunterJobTest,
       AFieldWardensJobThroughTheTimeOnlyEndPopupAndABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("10", "60"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Field warden");
  // The first wave waits for play.
  const engine::Vector3 waiting = game_->animals[0]->transform()->position();
  RunFor(0.5);
  EXPECT_EQ(game_->animals[0]->transform()->position(), waiting);
  auto* start = engine::FindObjectOfType<MiniGameStartButton>();
  ASSERT_NE(start, nullptr);
  world().input().PointerDown(OnScreen(start->transform()->position()));
  world().input().PointerUp(OnScreen(start->transform()->position()));
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 6));
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "60");

  // Two birds: 10 or 20 each, short of the diploma's 60.
  ASSERT_TRUE(ShootABird());
  ASSERT_TRUE(ShootABird());
  const int firstRound = Cash();
  EXPECT_GE(firstRound, 20);
  EXPECT_LE(firstRound, 40);
  EXPECT_EQ(Gun()->Rounds(), 0);

  // Time up: the time-only end popup, failed, a continue of 10 s; the
  // field stands still behind it.
  ASSERT_TRUE(EndPopupOpen());
  JobEndedPopup* popup = JobEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, firstRound);
  EXPECT_FALSE(popup->Success);
  EXPECT_EQ(JobEndedPopup::ContinueGameTime(), 10);
  EXPECT_TRUE(game_->isPaused);
  const engine::Vector3 still = game_->animals[0]->transform()->position();
  RunFor(1);
  EXPECT_EQ(game_->animals[0]->transform()->position(), still);
  ASSERT_TRUE(popup->GameFailContainer->activeSelf());
  GameObject* button = GameObject::Find("ContinueButton");
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->GetComponent<engine::TextLabel>()->text.find("10"), std::string::npos);

  SetTickets(5);
  ASSERT_TRUE(Tap("ContinueButton"));
  BuyContinueScript* offer = nullptr;
  ASSERT_TRUE(RunUntil(
      [&offer] {
        offer = engine::FindObjectOfType<BuyContinueScript>();
        return offer && offer->Ready() && offer->ticketsPrice == kPrice;
      },
      10));
  ASSERT_TRUE(Tap("BuyButton"));
  ASSERT_TRUE(RunUntil([] { return JobEndedPopup::Instance() == nullptr; }, 10));
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  EXPECT_TRUE(game_->isPaused) << "the countdown first";
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 5));
  // The salary and the shells were kept: the reload had its time.
  EXPECT_EQ(Cash(), firstRound);
  EXPECT_EQ(Gun()->Rounds(), 2);

  // Birds until the diploma's salary.
  for (int shots = 0; Cash() < 60 && shots < 8; ++shots) ASSERT_TRUE(ShootABird());
  const int earned = Cash();
  ASSERT_GE(earned, 60);

  ASSERT_TRUE(EndPopupOpen());
  popup = JobEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, earned);
  EXPECT_TRUE(popup->Success);
  RunFor(1);
  ASSERT_NO_FATAL_FAILURE(
      FinishToPostJob({{"post_job", "1"},
                       {"earned_cash", std::to_string(earned)},
                       {"received_diploma", "1"},
                       {"user_job_id", "603"},
                       {"job_id", "21"}},
                      {{"earned_cash", std::to_string(earned)}, {"received_diploma", "1"}}));
}

}  // namespace
