// The older after-game popup: the coins it shows, the collect button's
// "GoBack", and the try-again for a ticket, which resets the game only
// once the backend has taken the ticket.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "Clock.h"
#include "GameTest.h"
#include "backend/Server.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "game/common/CameraHandler.h"
#include "game/economy/CurrencyManager.h"
#include "game/minigames/framework/AfterMiniGamePopUp.h"
#include "game/minigames/framework/AfterMiniGameTryAgainTicketButton.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/Popup.h"
#include "game/ui/RaycastHandler.h"

using namespace game;
using engine::GameObject;

namespace {

using testing_support::kNoon;

// Counts the two messages the popup can send to its game, so a test can check that one came, how
// many times, and that the other stayed away.
class GameMessages : public engine::Behaviour {
 public:
  int goBack = 0;
  int reset = 0;
  void Awake() override {
    AddHandler(AfterMiniGamePopUp::kGoBack, [this](const std::any&) { ++goBack; });
    AddHandler(AfterMiniGamePopUp::kResetGame, [this](const std::any&) { ++reset; });
  }
};

// Builds a small game around the popup: the message counter and the popup hang under one parent,
// and the logged-in player's wallet lives in the test backend's database. Tests set the wallet,
// show the popup, tap its buttons and then compare the messages with the tickets left.
class AfterMiniGamePopUpTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    server().accounts().SetClock([] { return kNoon; });
    uid_ = GiveLoggedInPlayer(kNoon, 50);
    // The refused-ticket test finds this popup by its object name, so the object made here carries
    // the same constant as the scene.
    engine::SceneManager::Register(CurrencyManager::kNotEnoughTicketsPopup, [](engine::Scene&) {
      GameObject::Create(CurrencyManager::kNotEnoughTicketsPopup)->AddComponent<Popup>();
    });
    engine::BuildScope scope;
    CameraHandler::BuildRig()->AddComponent<RaycastHandler>();
    GameObject* scene = GameObject::Create("PongGame");
    game_ = GameObject::Create("GameHandler", scene->transform())->AddComponent<GameMessages>();
    popup_ = AfterMiniGamePopUp::Build(scene->transform());
  }
  // Writes the wallet row straight into the backend's database. The upsert inserts a missing row
  // and overwrites an existing one, so a call works whatever the login left there. It needs the
  // uid from SetUp, because the account is looked up through the device.
  void SetTickets(int64_t tickets) {
    server().Db().Execute(
        "INSERT INTO ticket_wallets (account_id, tickets) VALUES ((SELECT account_id FROM devices "
        "WHERE uid = ?), ?) ON CONFLICT(account_id) DO UPDATE SET tickets = excluded.tickets",
        {std::stoll(uid_), tickets});
  }
  // Reads the database and not the client's own count, so it shows what the backend really took.
  // An account without a wallet row reads as 0, the same as an empty wallet.
  int64_t ServerTickets() {
    auto rows = server().Db().Query(
        "SELECT tickets FROM ticket_wallets WHERE account_id = (SELECT account_id FROM devices "
        "WHERE uid = ?)",
        {std::stoll(uid_)});
    return rows.empty() ? 0 : rows[0].at("tickets").get<int64_t>();
  }
  engine::SpriteRenderer* Backdrop() const {
    return popup_->transparentBackground->GetComponent<engine::SpriteRenderer>();
  }
  AfterMiniGameTryAgainTicketButton* TicketButton() const {
    return popup_->tryAgainTicketButton->GetComponent<AfterMiniGameTryAgainTicketButton>();
  }
  // Sets the coins while the popup may still be inactive, then activates it and lets two frames
  // pass before a test taps. It also serves to reopen a popup that has faded out.
  void Show(int32_t coins) {
    popup_->SetNumberOfCoins(coins);
    popup_->gameObject()->SetActive(true);
    Frames(2);
  }

  std::string uid_;
  GameMessages* game_ = nullptr;
  AfterMiniGamePopUp* popup_ = nullptr;
};

TEST_F(AfterMiniGamePopUpTest, TheCoinsFillThePlaceholderOnceAndEveryCoinLabel) {
  popup_->afterGameDescription->text = "You earned {} coins";
  auto* second =
      GameObject::Create("MoreCoins", popup_->transform())->AddComponent<engine::TextLabel>();
  // The second label joins the list to show that each entry is written, not just the first.
  popup_->numberOfCoinsObjects.emplace_back(second);
  popup_->SetNumberOfCoins(35);
  EXPECT_EQ(popup_->afterGameDescription->text, "You earned 35 coins");
  EXPECT_EQ(popup_->numberOfCoinsObjects[0]->text, "35");
  EXPECT_EQ(second->text, "35");
  // The first call turned "{}" into 35, so this 40 has nothing to replace in the description and
  // reaches the labels alone.
  popup_->SetNumberOfCoins(40);
  EXPECT_EQ(popup_->afterGameDescription->text, "You earned 35 coins")
      << "a second call finds no placeholder";
  EXPECT_EQ(popup_->numberOfCoinsObjects[0]->text, "40");
  EXPECT_EQ(second->text, "40");
}

TEST_F(AfterMiniGamePopUpTest, CollectSendsGoBackToTheGame) {
  Show(60);
  ASSERT_TRUE(Tap("CollectSalary"));
  EXPECT_EQ(game_->goBack, 1);
  EXPECT_EQ(game_->reset, 0);
}

TEST_F(AfterMiniGamePopUpTest, AnAcceptedTicketResetsTheGameFadesThePopupAndReopensOpaque) {
  // Two tickets, so that a second spend could succeed: if both taps were charged the wallet would
  // read 0 below, where one charge leaves 1.
  SetTickets(2);
  Show(40);
  EXPECT_EQ(Backdrop()->color(), AfterMiniGamePopUp::kOpaqueBackdrop);
  // The answer is held back so that the second tap surely finds it out.
  server().InjectFault("add_tickets.php", backend::Fault::Delay(std::chrono::milliseconds(500)), 1);
  ASSERT_TRUE(Tap("TryAgainTicketButton"));
  ASSERT_TRUE(Tap("TryAgainTicketButton")) << "a second tap while the spend is out";
  EXPECT_EQ(game_->reset, 0) << "nothing before the backend's answer";
  ASSERT_TRUE(RunUntil([this] { return game_->reset > 0; }, 5));
  EXPECT_EQ(ServerTickets(), 1) << "one ticket for two taps";
  // The animator sits on the ticket button's parent. The pointer is kept because the reopened
  // popup is checked on the same panel.
  auto* panel = popup_->tryAgainTicketButton->transform()->parent()->gameObject();
  EXPECT_TRUE(
      panel->GetComponent<engine::Animator>()->GetBool(AfterMiniGamePopUp::kCloseParameter));
  // The fade is caught midway: after 0.2 s the popup is still active and takes a tap with its
  // alpha already under 0.75, and 0.3 s later it is inactive.
  RunFor(0.2);
  EXPECT_TRUE(popup_->gameObject()->activeSelf());
  ASSERT_TRUE(Tap("TryAgainTicketButton")) << "a tap while the popup fades";
  EXPECT_LT(Backdrop()->alpha(), 0.75f);
  EXPECT_EQ(Backdrop()->color().r, 255) << "only the alpha fades";
  RunFor(0.3);
  EXPECT_FALSE(popup_->gameObject()->activeSelf());
  // The extra second gives a spend started by the tap during the fade time to reach the backend
  // and show up in the two counts below.
  RunFor(1);
  EXPECT_EQ(game_->reset, 1);
  EXPECT_EQ(ServerTickets(), 1) << "the fading popup buys nothing more";

  // Reopening has to undo what closing left behind, the lowered alpha and the animator's close
  // parameter. The ticket button must work again too: the second ticket goes, 2 - 1 - 1 = 0, and
  // the reset count reaches 2.
  Show(100);
  EXPECT_EQ(Backdrop()->color(), AfterMiniGamePopUp::kOpaqueBackdrop);
  EXPECT_FALSE(
      panel->GetComponent<engine::Animator>()->GetBool(AfterMiniGamePopUp::kCloseParameter));
  ASSERT_TRUE(Tap("TryAgainTicketButton"));
  ASSERT_TRUE(RunUntil([this] { return game_->reset == 2; }, 5));
  EXPECT_EQ(ServerTickets(), 0);
}

TEST_F(AfterMiniGamePopUpTest, ARefusedTicketLeavesTheGameEndedAndThePopupOpen) {
  SetTickets(0);
  Show(40);
  ASSERT_TRUE(Tap("TryAgainTicketButton"));
  ASSERT_TRUE(
      RunUntil([] { return GameObject::Find(CurrencyManager::kNotEnoughTicketsPopup); }, 5));
  // The button has to leave its spending state after a refusal as well, or it would take no
  // further tap. The second that follows gives a late reset time to show.
  ASSERT_TRUE(RunUntil([this] { return !TicketButton()->Spending(); }, 5));
  RunFor(1);
  EXPECT_EQ(game_->reset, 0);
  EXPECT_TRUE(popup_->gameObject()->activeSelf());
  EXPECT_EQ(Backdrop()->color(), AfterMiniGamePopUp::kOpaqueBackdrop);
  EXPECT_EQ(ServerTickets(), 0) << "the backend takes none below zero";
  EXPECT_EQ(CurrencyManager::Tickets(), 0);
}

TEST_F(AfterMiniGamePopUpTest, ALostSpendLeavesTheTicketButtonUsable) {
  SetTickets(1);
  Show(40);
  // The spend is answered with HTTP 500. The faults are cleared only after the button has stopped
  // spending, so that the next tap can get through.
  server().InjectFault("add_tickets.php", backend::Fault::HttpError(500));
  ASSERT_TRUE(Tap("TryAgainTicketButton"));
  ASSERT_TRUE(RunUntil([this] { return !TicketButton()->Spending(); }, 30));
  server().ClearFaults();
  EXPECT_EQ(game_->reset, 0);
  EXPECT_TRUE(popup_->gameObject()->activeSelf());
  // The no-connection popup is in front and takes the taps; once it has
  // gone the button is usable.
  SimplePopupHandler* error = SimplePopupHandler::SimplePopupInstance();
  ASSERT_NE(error, nullptr);
  engine::Destroy(error->gameObject());
  Frames(2);
  ASSERT_TRUE(Tap("TryAgainTicketButton"));
  // The reset shows that the failed try left the only ticket in the wallet: with none left, this
  // spend would have been refused as in the test above.
  ASSERT_TRUE(RunUntil([this] { return game_->reset == 1; }, 30));
  EXPECT_EQ(ServerTickets(), 0);
}

}  // namespace
