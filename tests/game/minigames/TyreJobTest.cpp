// The tyre job played whole against the loopback backend: from the launch
// keys through the intro and countdown, the first level's goal, the lives
// lost in the second level's first gap, a continue bought for tickets that
// replays the second level from its start with the salary kept, its goal,
// and the end popup, which offers no continue once the last level is done,
// to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "TyreGameSupport.h"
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

class TyreJobTest : public tyre_test::TyreGameTest {
 protected:
  void SetUp() override {
    TyreGameTest::SetUp();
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
  // A finger held on the tap area until the lives are gone: the tyre hugs
  // the ground into every first gap.
  void HoldUntilNoLives() {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({0, -2, 0});
    world().input().TouchBegin(0, {s.x, s.y});
    EXPECT_TRUE(RunUntil([this] { return Lives() == 0; }, 40)) << "lives " << Lives();
    world().input().TouchEnd(0, {s.x, s.y});
    Frames(1);
  }

  std::string uid_;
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
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("40"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("0"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("701"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "40");
  EXPECT_EQ(shown.at("job_id"), "30");
}

}  // namespace
