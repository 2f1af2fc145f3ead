// The luggage job played whole against the loopback backend, the way a
// player plays it in an app that has been open a while: from the launch
// keys through the intro and the countdown, the lever set for each bag as
// it comes down to the switchable belt, bags sent to the wrong box for
// nothing once the first salary is in, time running out into the
// time-only end popup with the bags standing still, a continue bought for
// tickets, the diploma's salary sorted in the extra seconds, and the finish
// to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "LuggageGameSupport.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "game/city/CityScene.h"
#include "game/common/Player.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/BuyContinueScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/ui/GameTimerScript.h"

using namespace game;
using engine::Vector3;

namespace {

using testing_support::kNoon;
constexpr int kPrice = 3;

std::optional<std::string> Result(const char* key) {
  const auto bundle = ParameterPassing::GetResultBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

class LuggageJobTest : public luggage_test::LuggageGameTest {
 protected:
  void SetUp() override {
    LuggageGameTest::SetUp();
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
  // The bag that leaves the switchable belt next: the lowest one past the
  // fixed belt and not yet below the switchable one.
  LuggageSortingLuggage* Next() const {
    LuggageSortingLuggage* next = nullptr;
    for (LuggageSortingLuggage* bag : Bags()) {
      const Vector3 at = bag->transform()->position();
      if (at.y > LuggageScene::kBeltAt.y - 0.2f || at.y < LuggageScene::kSwitchBeltAt.y) continue;
      if (!next || at.y < next->transform()->position().y) next = bag;
    }
    return next;
  }
  // Sets the lever for each bag as it comes, into its own box or, once
  // `right` says no, into the other, until the end popup is up.
  void Play(const std::function<bool()>& right) {
    for (int frame = 0; frame < 60 * 120 && !JobEndedPopup::Instance(); ++frame) {
      if (LuggageSortingLuggage* bag = Next()) {
        const bool other = !right();
        const std::string& dest = bag->dest;
        RouteTo(other
                    ? (dest == LuggageScene::kLondon ? LuggageScene::kRome : LuggageScene::kLondon)
                    : dest);
      }
      Frames(1);
    }
  }

  std::string uid_;
};

TEST_F(LuggageJobTest, ALuggageJobThroughTheTimeOnlyEndPopupAndABoughtContinueToThePostJobPopup) {
  // Bags come every 3 to 5 s once the app has been open 125 s.
  RunFor(130, 0.1);
  ASSERT_NE(Load("20", "100"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Baggage handler");
  EXPECT_EQ(intro->IntroText->text, "Send each bag to its flight");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "60");
  RunFor(2);
  EXPECT_TRUE(Bags().empty()) << "no bag before play";
  auto* start = engine::FindObjectOfType<MiniGameStartButton>();
  ASSERT_NE(start, nullptr);
  world().input().PointerDown(OnScreen(start->transform()->position()));
  world().input().PointerUp(OnScreen(start->transform()->position()));
  ASSERT_TRUE(RunUntil([this] { return !Bags().empty(); }, 6));

  // Right boxes up to 60, then every bag into the other box.
  Play([this] { return Cash() < 60; });
  ASSERT_NE(JobEndedPopup::Instance(), nullptr);
  const int firstRound = Cash();
  EXPECT_EQ(firstRound, 60);
  JobEndedPopup* popup = JobEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 60);
  EXPECT_FALSE(popup->Success);
  EXPECT_TRUE(game_->isPaused);

  // The bags stand where time ran out, and none comes.
  std::vector<Vector3> still;
  for (LuggageSortingLuggage* bag : Bags()) still.push_back(bag->transform()->position());
  RunFor(8);
  std::vector<Vector3> now;
  for (LuggageSortingLuggage* bag : Bags()) now.push_back(bag->transform()->position());
  EXPECT_EQ(now, still);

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
  EXPECT_EQ(ServerTickets(), 2);
  EXPECT_EQ(Cash(), firstRound);

  // Every bag to its own box in the extra seconds.
  Play([] { return true; });
  ASSERT_NE(JobEndedPopup::Instance(), nullptr);
  const int earned = Cash();
  ASSERT_GE(earned, 100);
  EXPECT_EQ(earned % 20, 0);
  popup = JobEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, earned);
  EXPECT_TRUE(popup->Success);

  RunFor(1);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>(std::to_string(earned)));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("801"));
  EXPECT_EQ(Result("job_id"), std::optional<std::string>("36"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), std::to_string(earned));
  EXPECT_EQ(shown.at("received_diploma"), "1");
}

}  // namespace
