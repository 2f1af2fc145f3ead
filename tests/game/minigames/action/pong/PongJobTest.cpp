// The paddle job played whole against the loopback backend: the job
// started on the server, the scene loaded with its launch key, the overlay
// tapped away, a rally off the player's paddle, a lost game, a try-again
// refused for want of a ticket that leaves the game ended, one bought, a
// won game, and the collect that takes the player to the city, which is
// paid the last game's coins, once.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "JobTestSupport.h"
#include "PongGameSupport.h"
#include "backend/JobScripts.h"
#include "backend/RewardScripts.h"
#include "backend/Server.h"
#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/action/pong/PongInput.h"
#include "game/minigames/framework/AfterMiniGamePopUp.h"
#include "game/minigames/framework/AfterMiniGameTryAgainTicketButton.h"
#include "game/net/WwwManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

using namespace game;
using engine::GameObject;

namespace {

class PongJobTest : public job_test::JobTest<pong_test::PongGameTest> {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    engine::SceneManager::Register(CurrencyManager::kNotEnoughTicketsPopup, [](engine::Scene&) {
      GameObject::Create(CurrencyManager::kNotEnoughTicketsPopup)->AddComponent<Popup>();
    });
  }
  int64_t Account() {
    return server()
        .Db()
        .Query("SELECT account_id FROM devices WHERE uid = ?", {std::stoll(uid_)})
        .at(0)
        .at("account_id")
        .get<int64_t>();
  }
  // Posts a script as the client does; the reply, or none.
  std::optional<std::string> Post(const std::string& script, FormFields fields) {
    std::optional<std::string> answer;
    bool done = false;
    WwwManager::DoPost(WwwManager::API_URL() + script, std::move(fields),
                       [&](const std::optional<std::string>& reply) {
                         answer = reply;
                         done = true;
                       });
    if (!RunUntil([&] { return done; }, 10)) return std::nullopt;
    return answer;
  }
  // A mini game of his newspaper becomes the paddle game and is started
  // as a launcher starts it; whether the server took the start.
  bool StartPongJob() {
    const auto paper = Post(backend::JobScripts::kNewspaperScript, FormFields{});
    const auto root = paper ? JsonReader::ParseObject(*paper) : std::nullopt;
    if (!root || !root->contains("data")) return false;
    for (const auto& job : (*root)["data"]) {
      const int64_t id = job.value("id", int64_t{0});
      const auto kind = server().Db().Query("SELECT kind FROM jobs WHERE id = ?", {id});
      if (kind.empty() || kind[0].at("kind") != "minigame") continue;
      server().Db().Execute("UPDATE jobs SET scene_name = ? WHERE id = ?",
                            {backend::RewardScripts::kPongScene, id});
      const auto started =
          Post(backend::JobScripts::kApplyAndStartScript, FormFields{{"j", std::to_string(id)}});
      const auto reply = started ? JsonReader::ParseObject(*started) : std::nullopt;
      return reply && reply->value("success", false);
    }
    return false;
  }
  void SetTickets(int64_t tickets) {
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {Account(), tickets});
  }
  int64_t ServerCoins() {
    auto rows = server().Db().Query("SELECT coins FROM wallets WHERE account_id = ?", {Account()});
    return rows.empty() ? 0 : rows[0].at("coins").get<int64_t>();
  }
};

TEST_F(PongJobTest, APongJobFromItsStartThroughARefusedAndABoughtTryAgainToTheCitysPay) {
  ASSERT_TRUE(StartPongJob());
  const int64_t coinsBefore = ServerCoins();
  ASSERT_NE(Load("504"), nullptr);
  ASSERT_TRUE(TapToPlay());

  // A real rally: the serve, once it heads left, met by the player's paddle
  // held at its height.
  ASSERT_TRUE(RunUntil([this] { return BallBody()->velocity().x != 0; }, 3));
  if (BallBody()->velocity().x > 0) Points("P");
  ASSERT_TRUE(RunUntil([this] { return BallBody()->velocity().x < 0; }, 3));
  const float startSpeed = std::abs(BallBody()->velocity().x);
  EXPECT_EQ(startSpeed, 8);
  bool returned = false;
  for (int i = 0; i < 240 && !returned; ++i) {
    const float y = game_->ball->transform()->position().y;
    game_->player->transform()->set_position({game_->player->transform()->position().x, y, -0.1f});
    game_->player->GetComponent<engine::Rigidbody2D>()->set_position(
        {game_->player->transform()->position().x, y});
    Frames(1);
    returned = BallBody()->velocity().x > 0;
  }
  ASSERT_TRUE(returned) << "the paddle sends the ball back";
  EXPECT_EQ(BallBody()->velocity().x, 6) << "the table's first speed";

  // Lost 1 to 5 (or 0 to 5): no win.
  Points("OOOOO");
  ASSERT_TRUE(game_->hasEnded);
  const int lostCash = game_->currentCash;
  EXPECT_LE(lostCash, 10);

  // No ticket: the try-again is refused and the game stays ended.
  SetTickets(0);
  RunFor(0.5);
  ASSERT_TRUE(Tap("TryAgainTicketButton"));
  ASSERT_TRUE(
      RunUntil([] { return GameObject::Find(CurrencyManager::kNotEnoughTicketsPopup); }, 5));
  auto* button =
      game_->afterGameContainer->GetComponentInChildren<AfterMiniGameTryAgainTicketButton>();
  ASSERT_TRUE(RunUntil([button] { return !button->Spending(); }, 5));
  RunFor(1);
  EXPECT_TRUE(game_->hasEnded);
  EXPECT_TRUE(game_->afterGameContainer->activeSelf());
  EXPECT_EQ(game_->currentCash, lostCash);
  PopupsManager::Instance()->ClosePopup();
  ASSERT_TRUE(
      RunUntil([] { return !GameObject::Find(CurrencyManager::kNotEnoughTicketsPopup); }, 5));

  // One ticket: a new game.
  SetTickets(1);
  ASSERT_TRUE(Tap("TryAgainTicketButton"));
  ASSERT_TRUE(RunUntil([this] { return !game_->hasEnded; }, 5));
  ASSERT_TRUE(RunUntil([this] { return !game_->afterGameContainer->activeSelf(); }, 2));
  EXPECT_EQ(game_->currentCash, 0);
  Points("PPOPPP");
  ASSERT_TRUE(game_->hasEnded);
  EXPECT_EQ(game_->currentCash, 100);
  ASSERT_TRUE(game_->afterGameContainer->activeSelf());

  // Collect: the city is paid the last game's 100 through "earned_cash".
  RunFor(0.5);
  ASSERT_TRUE(Tap("CollectSalary"));
  ASSERT_TRUE(RunUntil([this] { return TimesPosted("add_coins.php") > 0; }, 60));
  ASSERT_TRUE(RunUntil([this, coinsBefore] { return ServerCoins() == coinsBefore + 100; }, 10));
  const auto calls = Calls("add_coins.php");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Field("c"), "100");
  EXPECT_EQ(calls[0].Field("src"), "earned_cash");
}

}  // namespace
