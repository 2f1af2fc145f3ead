// The pipe runner job played whole against the loopback backend: from the
// launch keys through the intro and countdown, gold and blockers met in the
// tube through the physics contacts, the last life lost, a continue of two
// lives bought for tickets, to the end popup's finish and the city's
// post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "PipeRunnerGameSupport.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/Input.h"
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
constexpr int kPrice = 3;  // the server's price of one continue

std::optional<std::string> Result(const char* key) {
  const auto bundle = ParameterPassing::GetResultBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

class PipeRunnerJobTest : public pipe_test::PipeRunnerGameTest {
 protected:
  void SetUp() override {
    PipeRunnerGameTest::SetUp();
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
  bool TapHud(GameObject* obj) {
    if (!obj) return false;
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(obj->transform()->position());
    world().input().PointerDown({s.x, s.y});
    world().input().PointerUp({s.x, s.y});
    Frames(2);
    return true;
  }
  // Flies into an item put on the runner's line.
  void Gold(int cashAfter) {
    PlaceAhead(PipeRunnerScene::kGoldNugget);
    ASSERT_TRUE(RunUntil([this, cashAfter] { return Cash() == cashAfter; }, 5));
  }
  void Crash(int livesAfter) {
    PlaceAhead(PipeRunnerScene::kBlocker);
    ASSERT_TRUE(RunUntil([this, livesAfter] { return Lives() == livesAfter; }, 5));
    if (livesAfter > 0) {
      ASSERT_TRUE(RunUntil([this] { return !Player()->stunned; }, 3));
    }
  }

  std::string uid_;
};

TEST_F(PipeRunnerJobTest, APipeRunnerJobFromItsLaunchKeysThroughAContinueToThePostJobPopup) {
  ASSERT_NE(Load("10", "60"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Pipe runner");
  ASSERT_TRUE(TapHud(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()));
  ASSERT_TRUE(Flying());
  EXPECT_TRUE(GameObject::Find("JobExitButton"));

  Gold(10);
  Gold(20);
  Gold(30);
  for (int lives = 4; lives >= 0; --lives) Crash(lives);

  // The last life at 30 of 60: the end popup, failed, offering two lives.
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 2));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 30);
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
  EXPECT_EQ(Lives(), 2);
  ASSERT_TRUE(Flying());

  // Three more nuggets make the 60, and the two lives go.
  Gold(40);
  Gold(50);
  Gold(60);
  Crash(1);
  Crash(0);
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 2));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 60);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success);
  RunFor(1);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("60"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("job_id"), std::optional<std::string>("30"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("701"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "60");
  EXPECT_EQ(shown.at("job_id"), "30");
}

}  // namespace
