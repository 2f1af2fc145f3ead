// The tyre job played whole against the loopback backend: from the launch
// keys through the intro and countdown, the first level's goal, the lives
// lost in the second level's first gap, a continue bought for tickets that
// replays the second level from its start with the salary kept, its goal,
// and the end popup, which offers no continue once the last level is done,
// to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "JobTestSupport.h"
#include "TyreGameSupport.h"
#include "engine/GameObject.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"

using namespace game;
using engine::GameObject;

namespace {

class TyreJobTest : public job_test::JobTest<tyre_test::TyreGameTest> {
 protected:
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10);
  }
  // A finger held on the tap area until the lives are gone: the tyre hugs
  // the ground into every first gap.
  void HoldUntilNoLives() {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({0, -2, 0});
    world().input().TouchBegin(0, {s.x, s.y});
    EXPECT_TRUE(RunUntil([this] { return Lives() == 0; }, 40)) << "lives " << Lives();
    world().input().TouchEnd(0, {s.x, s.y});
    Frames(1);
  }
};

TEST_F(TyreJobTest, ATyreJobFromItsLaunchKeysThroughLostLivesAndAContinueToThePostJobPopup) {
  ASSERT_NE(Load("20", "60"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Tyre fitter");
  EXPECT_EQ(Lives(), 5);
  ASSERT_TRUE(Tap(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()->name()));
  ASSERT_TRUE(RunUntil([this] { return Tyre() && Tyre()->gameObject()->activeSelf(); }, 10));

  ASSERT_TRUE(PilotUntil([this] { return Levels()->currentLevel == 1; }, 20));
  EXPECT_EQ(Cash(), 20);

  HoldUntilNoLives();
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 20);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 3);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 0);
  EXPECT_FALSE(Tyre()->gameObject()->activeSelf());

  ASSERT_NO_FATAL_FAILURE(BuyContinueForTickets());
  EXPECT_EQ(Lives(), 3);
  ASSERT_TRUE(RunUntil([this] { return Tyre()->gameObject()->activeSelf(); }, 4));
  EXPECT_EQ(Levels()->currentLevel, 1);
  EXPECT_NEAR(Track()->transform()->localPosition().x, 0, 0.3f);
  EXPECT_EQ(Cash(), 20);

  ASSERT_TRUE(PilotUntil([this] { return Cash() == 40; }, 30));
  ASSERT_TRUE(EndPopupOpen());
  RunFor(1);
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 40);
  EXPECT_FALSE(popup->Success);
  EXPECT_FALSE(popup->OffersContinue());
  EXPECT_EQ(GameObject::Find("ContinueButton"), nullptr);
  ASSERT_NO_FATAL_FAILURE(FinishToPostJob(
      {{"post_job", "1"}, {"earned_cash", "40"}, {"received_diploma", "0"}, {"user_job_id", "701"}},
      {{"earned_cash", "40"}, {"job_id", "30"}}));
}

}  // namespace
