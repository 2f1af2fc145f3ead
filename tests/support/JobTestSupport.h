#pragma once
// What a whole job test does around its game's own play: a player logged in
// at noon with the city left in Rome, tickets put on the server, a continue
// bought for them from the end popup, and the finish to the city's post-job
// popup with the result keys and the keys the popup was opened with.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Clock.h"
#include "backend/Server.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/city/CityScene.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/jobs/PostJobController.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameStartButton.h"
#include "game/minigames/framework/TryAgainScript.h"

namespace job_test {

// `GameTest` is a game's own fixture, which loads its scene with the job's
// launch keys.
template <class GameTest>
class JobTest : public GameTest {
 protected:
  // The server's price of one continue.
  static constexpr int kPrice = 3;

  void SetUp() override {
    GameTest::SetUp();
    this->server().accounts().SetClock([] { return testing_support::kNoon; });
    uid_ = this->GiveLoggedInPlayer(testing_support::kNoon, 50);
    game::Player::Data().currentCitySceneName = game::CityScene::kRomeScene;
  }

  // A key of the result bundle the game ended with.
  static std::optional<std::string> Result(const std::string& key) {
    const auto bundle = game::ParameterPassing::GetResultBundle();
    if (!bundle) return std::nullopt;
    const auto it = bundle->find(key);
    if (it == bundle->end()) return std::nullopt;
    return it->second;
  }

  void SetTickets(int64_t tickets) {
    this->server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES ((SELECT account_id FROM devices "
        "WHERE uid = ?), ?) ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {std::stoll(uid_), tickets});
  }
  int64_t ServerTickets() {
    backend::Server& server = this->server();
    auto rows = server.Db().Query(
        "SELECT tickets FROM ticket_wallets WHERE account_id = (SELECT account_id FROM devices "
        "WHERE uid = ?)",
        {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0].at("tickets").get<int64_t>();
  }

  // Taps the object where the main camera sees it.
  bool TapThroughCamera(engine::GameObject* obj) {
    if (!obj) return false;
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(obj->transform()->position());
    this->world().input().PointerDown({s.x, s.y});
    this->world().input().PointerUp({s.x, s.y});
    this->Frames(2);
    return true;
  }
  // The intro's start button tapped.
  void PressStartButton() {
    auto* start = engine::FindObjectOfType<game::MiniGameStartButton>();
    ASSERT_NE(start, nullptr);
    TapThroughCamera(start->gameObject());
  }

  // From the end popup with 5 tickets on the server: the offer at the
  // server's price, paid in tickets, and the end popup gone within
  // `closeWithin` seconds.
  void BuyContinueForTickets(double closeWithin = 5) {
    SetTickets(5);
    this->RunFor(1);
    ASSERT_TRUE(this->Tap("ContinueButton"));
    ASSERT_TRUE(this->RunUntil(
        [] {
          game::TryAgainScript* offer = game::TryAgainScript::instance();
          return offer && offer->Ready() && offer->ticketsPrice == kPrice;
        },
        10));
    ASSERT_TRUE(this->Tap("TicketsButton"));
    ASSERT_TRUE(this->RunUntil([] { return game::MiniGameEndedPopup::Instance() == nullptr; },
                               closeWithin));
  }

  // The end popup's finish: the result bundle holds `results`, and the
  // city's post-job popup opens with `shown` among its keys.
  void FinishToPostJob(const game::Bundle& results, const game::Bundle& shown) {
    ASSERT_TRUE(this->Tap("FinishButton"));
    for (const auto& [key, value] : results)
      EXPECT_EQ(Result(key), std::optional<std::string>(value)) << key;
    ASSERT_TRUE(this->RunUntil([] { return game::PostJobController::Instance() != nullptr; }, 60));
    const game::Bundle opened =
        game::ParameterPassing::GetParameterBundle().value_or(game::Bundle{});
    for (const auto& [key, value] : shown) {
      const auto it = opened.find(key);
      ASSERT_NE(it, opened.end()) << key;
      EXPECT_EQ(it->second, value) << key;
    }
  }

  // A round that made the diploma's salary, `earned` in all: the end popup
  // tells it as a success, and its finish reports the diploma and the cash
  // to the city's post-job popup.
  void FinishWithDiploma(int earned, const std::string& jobId, const std::string& userJobId) {
    game::MiniGameEndedPopup* popup = game::MiniGameEndedPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Earned, earned);
    EXPECT_TRUE(popup->Success);
    this->RunFor(1);
    const std::string cash = std::to_string(earned);
    FinishToPostJob({{"post_job", "1"},
                     {"received_diploma", "1"},
                     {"earned_cash", cash},
                     {"job_id", jobId},
                     {"user_job_id", userJobId}},
                    {{"earned_cash", cash}, {"received_diploma", "1"}});
  }

  std::string uid_;
};

}  // namespace job_test
