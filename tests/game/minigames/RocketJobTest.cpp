// The rocket job played whole against the loopback backend: from the
// launch keys through the intro and countdown, the first level cleared,
// the lives lost on the second with a restart on the way, a continue
// bought for tickets that replays the second level, the third cleared with
// its multi-rocket, and the end popup, which offers no continue once the
// last level is cleared, to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "RocketGameSupport.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/CityScene.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/startup/Player.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr int64_t kNoon = 1709553600;
// The server's price of one continue.
constexpr int kPrice = 3;

std::optional<std::string> Result(const char* key) {
  const auto bundle = ParameterPassing::GetResultBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

class RocketJobTest : public rocket_test::RocketGameTest {
 protected:
  void SetUp() override {
    RocketGameTest::SetUp();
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
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 10);
  }
  // Misses with the level's rockets until `lives` are left.
  void MissUntil(int lives) {
    while (Lives() > lives) {
      ASSERT_TRUE(FireAway()) << "lives " << Lives();
      RunFor(1.6);
    }
  }

  std::string uid_;
};

TEST_F(RocketJobTest, ARocketJobFromItsLaunchKeysThroughALostLevelAndAContinueToThePostJobPopup) {
  ASSERT_NE(Load("20", "150"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Rocket engineer");
  EXPECT_EQ(Lives(), 5);
  ASSERT_TRUE(Tap(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()->name()));
  ASSERT_TRUE(LevelUp());

  ASSERT_TRUE(ClearLevel());
  EXPECT_EQ(Cash(), 20);

  // The second level's four rockets all miss: four lives, and the level
  // starts over; the fifth life goes on its second run.
  ASSERT_TRUE(LevelUp());
  MissUntil(1);
  EXPECT_EQ(game_->currentLevel, 1);
  MissUntil(0);
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_TRUE(game_->isPaused);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 20);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameLives(), 3);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 0);

  // A continue for tickets: three lives and the second level afresh.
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
  EXPECT_EQ(Lives(), 3);
  ASSERT_TRUE(LevelUp());
  EXPECT_EQ(game_->currentLevel, 1);
  EXPECT_EQ(Queued(), 4);
  EXPECT_EQ(Cash(), 20);
  ASSERT_TRUE(ClearLevel());
  EXPECT_EQ(Cash(), 40);

  // The third opens with the multi-rocket; every target hit ends the job.
  ASSERT_TRUE(LevelUp());
  ASSERT_TRUE(ClearLevel());
  EXPECT_EQ(Cash(), 60);
  ASSERT_TRUE(EndPopupOpen());
  RunFor(1);
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 60);
  EXPECT_FALSE(popup->Success);
  // Every level is cleared: nothing is left to continue, only the finish.
  EXPECT_FALSE(popup->OffersContinue());
  EXPECT_EQ(GameObject::Find("ContinueButton"), nullptr);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("60"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("0"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("601"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "60");
  EXPECT_EQ(shown.at("job_id"), "24");
}

}  // namespace
