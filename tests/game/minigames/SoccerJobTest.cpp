// The penalty kick job played whole against the loopback backend: from the
// launch keys through the intro and countdown, goals kicked with the
// pointer, time running out, a continue of 10 s bought for tickets, to the
// end popup's finish and the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "SoccerGameSupport.h"
#include "backend/Server.h"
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
constexpr int kPrice = 3;  // the server's price of one continue

std::optional<std::string> Result(const char* key) {
  const auto bundle = ParameterPassing::GetResultBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

class SoccerJobTest : public soccer_test::SoccerGameTest {
 protected:
  void SetUp() override {
    SoccerGameTest::SetUp();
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
  // Taps the 2D object where the HUD's camera sees it.
  bool TapHud(GameObject* obj) {
    if (!obj) return false;
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(obj->transform()->position());
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(2);
    return true;
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }
  // A goal: the kick, then the ball back on its spot.
  void Goal(int cashAfter) {
    Kick(kHighLeft);
    ASSERT_TRUE(RunUntil([this, cashAfter] { return Cash() == cashAfter; }, 3));
    ASSERT_TRUE(RunUntil([this] { return game_->ball->canShoot; }, 3));
    RunFor(0.5);
  }

  std::string uid_;
};

TEST_F(SoccerJobTest, APenaltyJobFromItsLaunchKeysThroughAContinueToThePostJobPopup) {
  ASSERT_NE(Load("20", "60"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Penalty taker");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "60");
  MiniGameStartButton* start = engine::FindObjectOfType<MiniGameStartButton>();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(TapHud(start->gameObject()));
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 6));

  Goal(20);
  Goal(40);

  // Time up at 40 of 60: the end popup, failed, offering 10 s.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_FALSE(game_->canClick);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 40);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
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
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "10");
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 5));

  // One more goal in the extra time makes the 60.
  Goal(60);
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 60);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success);
  RunFor(1);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("60"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("job_id"), std::optional<std::string>("27"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("601"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "60");
  EXPECT_EQ(shown.at("job_id"), "27");
}

}  // namespace
