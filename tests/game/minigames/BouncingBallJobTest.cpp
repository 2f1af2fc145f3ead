// The pinball job played whole against the loopback backend: from the
// launch keys through the intro and the 3 s before play, pins tapped onto
// the board, balls fired and goals scored, time running out with the
// diploma missed, a continue bought for tickets that keeps the board and
// the multiplier, the diploma made, and the end popup's finish to the
// city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "BouncingBallGameSupport.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/CityScene.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/GameTimerScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/startup/Player.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr int64_t kNoon = 1709553600;
constexpr int kPrice = 3;

std::optional<std::string> Result(const char* key) {
  const auto bundle = ParameterPassing::GetResultBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

class BouncingBallJobTest : public bouncing_ball_test::BouncingBallGameTest {
 protected:
  void SetUp() override {
    BouncingBallGameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid_ = GiveLoggedInPlayer(kNoon, 50);
    Player::Data().currentCitySceneName = CityScene::kRomeScene;
  }
  void SetTickets(int64_t tickets) {
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES ((SELECT account_id FROM devices "
        "WHERE uid = ?), ?) ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {std::stoll(uid_), tickets});
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
  // A ball fired and scored `goals` times on its way, then gone.
  void ScoreWithOneBall(int goals) {
    ASSERT_TRUE(RunUntil([this] { return Cannon()->canShoot; }, 5));
    ASSERT_NE(Shoot(), nullptr);
    for (int i = 0; i < goals; ++i) GoalOnBall();
    ASSERT_TRUE(BallGone());
  }

  std::string uid_;
};

TEST_F(BouncingBallJobTest, APinballJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("25", "150"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Pinball tester");
  auto* start = engine::FindObjectOfType<MiniGameStartButton>();
  ASSERT_NE(start, nullptr);
  TapAt(start->transform()->position());
  ASSERT_TRUE(RunUntil([this] { return Cannon()->canShoot; }, 6));
  EXPECT_TRUE(engine::GameObject::Find("JobExitButton") != nullptr);

  // Pins on the board, then three goals from one ball: 25, 27, 30.
  for (float x : {-3.0f, 0.0f, 3.0f}) TapAt({x, 1, 0});
  EXPECT_EQ(Pins(), 3);
  ScoreWithOneBall(3);
  EXPECT_EQ(Cash(), 82);

  // Time up: the diploma missed, a continue of 10 s on offer.
  ASSERT_TRUE(EndPopupOpen());
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 82);
  EXPECT_FALSE(popup->Success);
  ASSERT_TRUE(popup->OffersContinue());
  SetTickets(5);
  RunFor(1);
  ASSERT_TRUE(Tap("ContinueButton"));
  ASSERT_TRUE(RunUntil(
      [] {
        TryAgainScript* offer = TryAgainScript::instance();
        return offer && offer->Ready() && offer->ticketsPrice == kPrice;
      },
      10));
  ASSERT_TRUE(Tap("TicketsButton"));
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 10));
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return game_->pinner->canPlace; }, 5));
  // The board and the multiplier were kept: 32, 35, 37 make the diploma.
  EXPECT_EQ(Pins(), 3);
  EXPECT_EQ(game_->GoldMultiplierText->text, "x 1.3");
  ScoreWithOneBall(3);
  EXPECT_EQ(Cash(), 186);

  // Time up again: the diploma earned; the finish goes to the city.
  ASSERT_TRUE(EndPopupOpen());
  popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 186);
  EXPECT_TRUE(popup->Success);
  RunFor(1);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("186"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("602"));
  EXPECT_EQ(Result("job_id"), std::optional<std::string>("20"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "186");
  EXPECT_EQ(shown.at("received_diploma"), "1");
}

}  // namespace
