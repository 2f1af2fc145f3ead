// The slicing job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// fruit cut by finger strokes as they come up and one obstacle cut on
// purpose, time running out short of the diploma, a continue bought for
// tickets, the diploma's salary cut in the extra seconds, and the finish
// to the city's post-job popup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "SliceGameSupport.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/CityScene.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameTimerScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/startup/Player.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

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

class SliceJobTest : public slice_test::SliceGameTest {
 protected:
  void SetUp() override {
    SliceGameTest::SetUp();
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
  int64_t ServerTickets() {
    auto rows = server().Db().Query(
        "SELECT tickets FROM ticket_wallets WHERE account_id = (SELECT account_id FROM devices "
        "WHERE uid = ?)",
        {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0].at("tickets").get<int64_t>();
  }

  static bool InView(const SliceObject* o) {
    const Vector3 at = o->transform()->position();
    return at.y > -4.5f && at.y < 4 && std::abs(at.x) < 2.6f;
  }
  // Plays on until the end popup is up or `enough` says so, cutting each
  // fruit in view that no obstacle is near, or else the obstacles in view.
  void Play(const std::function<bool()>& enough, bool obstacles = false) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (MiniGameEndedPopup::Instance() || enough()) return;
      if (game_->isPaused) {
        Frames(1);
        continue;
      }
      SliceObject* target = nullptr;
      for (SliceObject* bomb : Flying(true))
        if (obstacles && InView(bomb)) target = bomb;
      if (!obstacles)
        for (SliceObject* fruit : Flying(false)) {
          if (!InView(fruit)) continue;
          bool clear = true;
          for (SliceObject* bomb : Flying(true))
            clear = clear && std::abs(bomb->transform()->position().x -
                                      fruit->transform()->position().x) > 1.5f;
          if (clear) {
            target = fruit;
            break;
          }
        }
      if (target)
        Cut(target);
      else
        Frames(1);
    }
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 60, 1.0 / 30);
  }

  std::string uid_;
};

TEST_F(SliceJobTest, ASliceJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("5", "150"), nullptr);
  MiniGameIntroduction* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Fruit vendor");
  EXPECT_EQ(intro->IntroText->text, "Slice the fruit, not the bombs");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "40");
  auto* start = engine::FindObjectOfType<MiniGameStartButton>();
  ASSERT_NE(start, nullptr);
  world().input().PointerDown(OnScreen(start->transform()->position()));
  world().input().PointerUp(OnScreen(start->transform()->position()));
  Frames(2);
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 6));

  // Fruit as they come, to 140; then the next obstacle, which costs 25;
  // then nothing more till the time is up.
  Play([this] { return Cash() >= 140; });
  ASSERT_EQ(MiniGameEndedPopup::Instance(), nullptr) << "earned " << Cash();
  const int before = Cash();
  Play([&] { return Cash() != before; }, true);
  EXPECT_EQ(Cash(), before - 25);
  const int firstRound = Cash();
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, firstRound);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);

  // Ten more seconds for 3 tickets.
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
  ASSERT_TRUE(RunUntil([this] { return !game_->isPaused; }, 5));
  EXPECT_EQ(ServerTickets(), 2);
  EXPECT_EQ(Cash(), firstRound);

  // Every fruit now, to the end of the extra seconds.
  Play([] { return false; });
  ASSERT_TRUE(EndPopupOpen());
  const int earned = Cash();
  ASSERT_GE(earned, 150);
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, earned);
  EXPECT_TRUE(MiniGameEndedPopup::Instance()->Success);

  RunFor(1);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>(std::to_string(earned)));
  EXPECT_EQ(Result("job_id"), std::optional<std::string>("25"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("601"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), std::to_string(earned));
  EXPECT_EQ(shown.at("received_diploma"), "1");
}

}  // namespace
