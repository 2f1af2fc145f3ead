// The memory job played whole against the loopback backend, the way a
// player plays it: from the launch keys through the intro and countdown,
// rounds won by tapping the lit cells (one lost on the way), time running
// out short of the diploma, a continue bought for tickets that keeps the
// count and the salary, and the finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "RememberGameSupport.h"
#include "backend/Server.h"
#include "engine/Time.h"
#include "game/city/CityScene.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/startup/Player.h"

using namespace game;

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

class RememberJobTest : public remember_test::RememberGameTest {
 protected:
  void SetUp() override {
    RememberGameTest::SetUp();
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
  // Lets the lit cells go blank first, as a player who remembers them.
  void WinAfterLighting() {
    RunFor(RememberController::kLitSeconds + 0.1);
    WinRound();
  }

  std::string uid_;
};

TEST_F(RememberJobTest, AMemoryJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("10", "120"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Museum guard");
  EXPECT_EQ(game_->CashCounter->GameTimer->timerText->text, "60");
  ASSERT_TRUE(Tap("MiniGameStartButton"));
  ASSERT_TRUE(RunUntil([this] { return game_->isFlashing; }, 6));
  EXPECT_TRUE(game_->musicSource->isPlaying());

  // Four rounds won (3, 3, 4 and 4 cells), one of 5 lost, one of 5 won.
  for (int cells : {3, 3, 4, 4}) {
    ASSERT_EQ(static_cast<int>(Lit().size()), cells);
    WinAfterLighting();
    ASSERT_TRUE(NextRound());
  }
  ASSERT_EQ(Cash(), 40);
  ASSERT_EQ(static_cast<int>(Lit().size()), 5);
  RunFor(2.1);
  TapCell(Unlit().front());
  EXPECT_EQ(Cash(), 30);
  ASSERT_TRUE(NextRound());
  ASSERT_EQ(static_cast<int>(Lit().size()), 5);
  WinAfterLighting();
  EXPECT_EQ(Cash(), 40);

  // Then no more taps: time runs out at 40 of 120.
  ASSERT_TRUE(EndPopupOpen());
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
  // The countdown, then a round a second later with the count kept.
  ASSERT_TRUE(RunUntil([this] { return game_->isFlashing; }, 6));
  EXPECT_NEAR(game_->CashCounter->GameTimer->timeLeft, 9, 0.2);
  EXPECT_EQ(static_cast<int>(Lit().size()), 5);
  WinAfterLighting();
  EXPECT_EQ(Cash(), 50);

  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 50);
  RunFor(1);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("50"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("0"));
  EXPECT_EQ(Result("job_id"), std::optional<std::string>("23"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("701"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "50");
}

}  // namespace
