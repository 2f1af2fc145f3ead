// The recycling job played whole against the loopback backend, the way a
// player plays it: from the launch keys through its own intro and the
// countdown, pieces dragged onto their bins as they come (one onto a wrong
// bin), time running out, a continue bought for tickets whose ten seconds
// throw a piece every 0.6 s, and the finish to the city's post-job popup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RecycleGameSupport.h"
#include "backend/Server.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/city/CityScene.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameTimerScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/TryAgainScript.h"
#include "game/startup/Player.h"

using namespace game;
using engine::Vector3;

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

class RecycleJobTest : public recycle_test::RecycleGameTest {
 protected:
  void SetUp() override {
    RecycleGameTest::SetUp();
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
  // A piece in flight or at rest on the screen that the hand may take.
  RecycleTrash* InReach() const {
    for (RecycleTrash* piece : engine::FindObjectsOfType<RecycleTrash>()) {
      if (!piece->gameObject()->activeInHierarchy() || !piece->collider2d) continue;
      const Vector3 at = piece->transform()->position();
      if (piece->canBePickedUp && !piece->mouseHasBeenDown && std::abs(at.x) < 2.4f && at.y > -3.5f)
        return piece;
    }
    return nullptr;
  }
  static const char* BinFor(const std::string& kind) {
    for (const auto& bin : RecycleScene::kBins)
      if (kind == bin[1]) return bin[0];
    return "TrashBin";
  }
  // Plays for `seconds`, sorting the pieces as they come into reach, at
  // most `most` of them; what they paid by the pieces' kinds.
  int Sort(double seconds, int most) {
    int paid = 0;
    const double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until && most > 0) {
      RecycleTrash* piece = InReach();
      if (!piece) {
        Frames(1);
        continue;
      }
      const std::string kind = piece->collectName;
      paid += kind == "glass" ? 22 : kind == RecycleTrash::kBombKind ? 0 : 15;
      Drop(piece, BinFor(kind));
      --most;
    }
    return paid;
  }
  bool EndPopupOpen() {
    return RunUntil([] { return MiniGameEndedPopup::Instance() != nullptr; }, 90, 1.0 / 30);
  }

  std::string uid_;
};

TEST_F(RecycleJobTest, ARecyclingJobFromItsLaunchKeysThroughABoughtContinueToThePostJobPopup) {
  ASSERT_NE(Load("15", "200"), nullptr);
  ASSERT_TRUE(Tap("RecycleStartButton"));
  ASSERT_TRUE(RunUntil([this] { return GameTimerRunning(); }, 6));
  GameTimerScript* timer = game_->CashCounter->GameTimer;
  EXPECT_NEAR(timer->timeLeft, 60, 0.1);

  // Six pieces sorted right, then a newspaper onto the plastic bin.
  int expected = Sort(30, 6);
  ASSERT_EQ(Cash(), expected);
  ASSERT_GT(expected, 7);
  RecycleTrash* wrong = nullptr;
  ASSERT_TRUE(RunUntil(
      [this, &wrong] {
        wrong = InReach();
        return wrong && wrong->collectName == "paper";
      },
      20));
  Drop(wrong, "PlasticBin");
  expected -= 7;
  EXPECT_EQ(Cash(), expected);

  // Time up with the diploma far off: the end popup offers ten seconds.
  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, expected);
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
  ASSERT_TRUE(RunUntil([this] { return GameTimerRunning(); }, 5));
  EXPECT_NEAR(timer->timeLeft, 10, 0.2);
  EXPECT_FALSE(game_->isPaused);

  // The continue's pieces come every 0.6 s from 1 s in; every one sorted.
  const int before = game_->positionNumber;
  expected += Sort(10.5, 1000);
  EXPECT_EQ(Cash(), expected);
  // At 1, 1.6 ... 9.4 s, and one at 10 s unless time is up first.
  EXPECT_GE(game_->positionNumber - before, 15);
  EXPECT_LE(game_->positionNumber - before, 16);

  ASSERT_TRUE(EndPopupOpen());
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Earned, expected);
  const bool diploma = expected >= 200;
  EXPECT_EQ(MiniGameEndedPopup::Instance()->Success, diploma);
  RunFor(1);
  ASSERT_TRUE(Tap("FinishButton"));
  EXPECT_EQ(Result("post_job"), std::optional<std::string>("1"));
  EXPECT_EQ(Result("earned_cash"), std::optional<std::string>(std::to_string(expected)));
  EXPECT_EQ(Result("received_diploma"), std::optional<std::string>(diploma ? "1" : "0"));
  EXPECT_EQ(Result("job_id"), std::optional<std::string>("22"));
  EXPECT_EQ(Result("user_job_id"), std::optional<std::string>("601"));
  ASSERT_TRUE(RunUntil([] { return PostJobController::Instance() != nullptr; }, 60));
  const Bundle shown = ParameterPassing::GetParameterBundle().value_or(Bundle{});
  EXPECT_EQ(shown.at("earned_cash"), std::to_string(expected));
}

}  // namespace
