// The locksmith job played whole against the loopback backend: from the
// launch keys through the intro and countdown, picks until time runs out
// below the minimum with the padlock shaking, a continue of ten seconds
// bought for tickets in which the dot keeps its speed and the salary
// stays, the minimum reached with the lock breaking open, and the end
// popup's finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "LocksmithGameSupport.h"
#include "backend/Server.h"
#include "engine/Animator.h"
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

namespace {

// One instant serves both as the server's clock and as the login time in SetUp, so the run doesn't
// depend on the real time of day.
constexpr int64_t kNoon = 1709553600;
// The server's price of one continue.
constexpr int kPrice = 3;

// A missing bundle and a missing key both give nullopt, so a comparison with an expected value
// fails as an ordinary check instead of dereferencing nothing.
std::optional<std::string> Result(const char* key) {
  const auto bundle = ParameterPassing::GetResultBundle();
  if (!bundle) return std::nullopt;
  const auto it = bundle->find(key);
  if (it == bundle->end()) return std::nullopt;
  return it->second;
}

class LocksmithJobTest : public locksmith_test::LocksmithGameTest {
 protected:
  // The base fixture is set up first, and the server's clock is pinned before the player is logged
  // in.
  void SetUp() override {
    LocksmithGameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid_ = GiveLoggedInPlayer(kNoon, 50);
    Player::Data().currentCitySceneName = CityScene::kRomeScene;
  }
  // Sets the balance outright rather than adding to it: the insert turns into an update when the
  // account already has a wallet. The account is found through uid_, so SetUp must have run.
  void SetTickets(int64_t tickets) {
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES ((SELECT account_id FROM devices "
        "WHERE uid = ?), ?) ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {std::stoll(uid_), tickets});
  }
  // The limit differs per call: 1 s once the dot has stopped, 12 s when a whole continue may still
  // have to run down.
  bool EndPopupOpen(double limit) {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, limit);
  }

  std::string uid_;
};

// The launch values drive the sums: each hit pays 10 and the diploma needs 60, so three hits leave
// 30 and a failure, and three more reach exactly 60, which already counts as success.
TEST_F(LocksmithJobTest, ALocksmithJobFromItsLaunchKeysThroughAContinueToThePostJobPopup) {
  ASSERT_NE(Load("10", "60"), nullptr);
  auto* intro = engine::FindObjectOfType<MiniGameIntroduction>();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->IntroTitle->text, "Locksmith");
  EXPECT_FLOAT_EQ(GameTimerScript::Instance()->timeLeft, 80);
  ASSERT_TRUE(Tap(engine::FindObjectOfType<MiniGameStartButton>()->gameObject()->name()));
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 10));

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Hit());
  EXPECT_EQ(Cash(), 30);
  // The 80 s on the timer plus a little slack; the three hits have already used part of it.
  ASSERT_TRUE(RunUntil([this] { return Dot()->direction == 0; }, 82));
  EXPECT_EQ(game_->padLockAnimator->currentStateName(), LocksmithController::kPadWiggle);
  ASSERT_TRUE(EndPopupOpen(1));
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, 30);
  EXPECT_FALSE(MiniGameEndedPopup::Instance()->Success);
  EXPECT_EQ(MiniGameEndedPopup::ContinueGameTime(), 10);

  SetTickets(5);
  RunFor(1);
  ASSERT_TRUE(Tap("ContinueButton"));
  // The offer must be ready and show the server's price before the tickets button is tapped; the 5
  // tickets set above cover the 3 it costs.
  ASSERT_TRUE(RunUntil(
      [] {
        TryAgainScript* offer = TryAgainScript::instance();
        return offer && offer->Ready() && offer->ticketsPrice == kPrice;
      },
      10));
  ASSERT_TRUE(Tap("TicketsButton"));
  ASSERT_TRUE(RunUntil([] { return MiniGameEndedPopup::Instance() == nullptr; }, 5));
  ASSERT_TRUE(RunUntil([this] { return game_->canClick; }, 4));
  EXPECT_FLOAT_EQ(Dot()->speed, 175) << "the dot keeps its speed";
  EXPECT_EQ(Cash(), 30);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Hit(5));
  EXPECT_EQ(Cash(), 60);
  ASSERT_TRUE(EndPopupOpen(12));
  EXPECT_EQ(game_->padLockAnimator->currentStateName(), LocksmithController::kBreak);
  RunFor(1);
  // Fetched anew, since the first popup was gone once the continue was bought.
  MiniGameEndedPopup* popup = MiniGameEndedPopup::Instance();
  EXPECT_EQ(popup->Earned, 60);
  EXPECT_TRUE(popup->Success);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>("60"));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("801"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  // With no parameter bundle the empty one makes at() throw, which fails the test.
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), "60");
  EXPECT_EQ(shown.at("job_id"), "31");
}

}  // namespace
