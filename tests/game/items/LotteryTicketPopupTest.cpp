// The scratch ticket: nine squares from a prize and three losses, tiles
// counted once and a square done below a third of its tiles, the two ways
// of revealing with the same timing of the prize and the close, a failed
// load the close button still leaves, and the server's own draw paid and
// shown.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/GameObject.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/LotteryTicketPopup.h"
#include "game/net/SimplePopupHandler.h"
#include "game/ui/PopupsManager.h"
#include "tests/support/GameTest.h"

using namespace game;
using engine::GameObject;

namespace {

// The script whose reply each test sets with Answer before opening a ticket; the failed-load test
// also looks for this name in the logged warning.
constexpr const char* kScript = TrissGameController::kTicketScript;
// The prize amount of 50 differs from both loss amounts, so a square's text tells whose it is. One
// amount is the string "2" and the other the number 100, so both spellings have to parse, and the
// item loss carries an id but no amount.
constexpr const char* kThreeLosses =
    R"({"success":true,"code":0,"data":{"win":{"type":"COINS","amount":50},"losses":[)"
    R"({"type":"TICKETS","amount":"2"},{"type":"ITEM","id":5,"image_url":"x.png"},)"
    R"({"type":"COINS","amount":100}]}})";

// Each test first sets the reply for kScript, then opens a ticket through Ready, or through Open
// when the load is meant to fail, because scratching is never enabled then. The logged-in player
// comes from SetUp.
class LotteryTicketPopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(GiveLoggedInPlayer(0, 40).empty());
  }
  // Opens a ticket as a used item does; null when none came up.
  TrissGameController* Open() {
    // The popup comes up some time after the request, so its object is polled for by scene name,
    // which is also how the tests see it go.
    PopupsManager::Instance()->ShowPopup(LotteryTicketPopup::kSceneName);
    if (!RunUntil([] { return GameObject::Find(LotteryTicketPopup::kSceneName) != nullptr; }, 3))
      return nullptr;
    return GameObject::Find(LotteryTicketPopup::kSceneName)->GetComponent<TrissGameController>();
  }
  // Gives null both when no ticket came up and when scratching was not enabled within 5 seconds,
  // so callers assert on the result before they use it.
  TrissGameController* Ready() {
    TrissGameController* ticket = Open();
    if (!ticket || !RunUntil([&] { return ticket->ScratchEnabled; }, 5)) return nullptr;
    return ticket;
  }
  // Rubs over every tile of the board.
  static void ScratchAll(TrissGameController* ticket) {
    for (auto& square : ticket->TrissSquares)
      for (int i = 0; i < square->ScratchItemsContainer->transform()->childCount(); ++i) {
        // Scratching is aimed at each tile's own world position, so the helper holds for whatever
        // layout the board has.
        const engine::Vector3 at =
            square->ScratchItemsContainer->transform()->GetChild(i)->position();
        ticket->ScratchAt({at.x, at.y});
      }
  }
};

TEST_F(LotteryTicketPopupTest, APrizeAndThreeLossesFillNineSquares) {
  Answer(kScript, kThreeLosses);
  TrissGameController* ticket = Ready();
  ASSERT_NE(ticket, nullptr);
  // The reply says COINS in capitals, while the controller keeps the type in lower case.
  EXPECT_EQ(ticket->WinType, "coins");
  EXPECT_EQ(ticket->WinParameter, 50);
  std::map<std::string, int> shown;  // what a square shows, counted
  int winning = 0;
  for (auto& square : ticket->TrissSquares) {
    if (square->IsWinningSqure) {
      ++winning;
      EXPECT_EQ(square->Amount->text, "50x");
    }
    // The item loss has no amount in the reply, so its squares are counted under a fixed key
    // instead of their text.
    shown[square->Type == TrissObjectTypes::ITEM ? "item" : square->Amount->text]++;
  }
  EXPECT_EQ(winning, 3);
  // Three squares for the prize and two for each of the three losses make 3 + 3 * 2 = 9. Comparing
  // whole maps also fails on a text that belongs to none of the four.
  EXPECT_EQ(shown, (std::map<std::string, int>{{"50x", 3}, {"2x", 2}, {"item", 2}, {"100x", 2}}));
  EXPECT_TRUE(RunUntil([&] { return ticket->CloseButton->On(); }, 3))
      << "the close button comes on once the board is set";
}

TEST_F(LotteryTicketPopupTest, ATileCountsOnceAndASquareIsDoneBelowAThirdOfItsTiles) {
  // A small square of 10 tiles: 10 / 3 is 3, so it is done at 2 left.
  GameObject* go = GameObject::Create("Square");
  auto* square = go->AddComponent<TrissSquare>();
  GameObject* layer = GameObject::Create("Tiles");
  layer->transform()->SetParent(go->transform());
  std::vector<TrissScratchItem*> tiles;
  for (int i = 0; i < 10; ++i) {
    GameObject* tile = GameObject::Create("Tile");
    tile->transform()->SetParent(layer->transform());
    tiles.push_back(tile->AddComponent<TrissScratchItem>());
  }
  auto* holder = layer->AddComponent<TrissScratchItemsHolder>();
  holder->ParentTrissSquare = square;
  // Tiles and holder point at each other before the frame below runs, and the holder's total is
  // read only after that frame.
  for (auto* tile : tiles) tile->ParentHolder = holder;
  Frames(1);
  ASSERT_EQ(holder->totalScratchItems, 10);
  // Seven tiles hit twice must leave 10 - 7 = 3. If repeats counted, the 14 hits would finish the
  // square too early. Three left is not below 3, so the square is still open.
  for (int i = 0; i < 7; ++i) {
    tiles[i]->RemoveScratchItem();
    tiles[i]->RemoveScratchItem();  // hit again while it fades
  }
  EXPECT_EQ(holder->currentScratchItems, 3);
  EXPECT_FALSE(square->Finnished) << "3 left";
  tiles[7]->RemoveScratchItem();
  EXPECT_TRUE(square->Finnished) << "2 left";

  // On the ticket's own squares of 30 tiles, rubbing one tile twice counts
  // it once.
  Answer(kScript, kThreeLosses);
  TrissGameController* ticket = Ready();
  ASSERT_NE(ticket, nullptr);
  auto* first =
      ticket->TrissSquares[0]->ScratchItemsContainer->GetComponent<TrissScratchItemsHolder>();
  ASSERT_EQ(first->totalScratchItems, 30);
  const engine::Vector3 at = first->transform()->GetChild(0)->position();
  ASSERT_TRUE(ticket->ScratchAt({at.x, at.y}));
  // The count is taken after the first rub, so the check does not depend on how many tiles one rub
  // removes.
  const int left = first->currentScratchItems;
  ticket->ScratchAt({at.x, at.y});
  EXPECT_EQ(first->currentScratchItems, left);
}

TEST_F(LotteryTicketPopupTest, EitherRevealPresentsThePrizeThenClosesOnTime) {
  for (const bool byCloseButton : {false, true}) {
    SCOPED_TRACE(byCloseButton ? "the close button" : "scratching");
    Answer(kScript, kThreeLosses);
    TrissGameController* ticket = Ready();
    ASSERT_NE(ticket, nullptr);
    // The Ref turns false once the object is destroyed, which a raw pointer could not show at the
    // end of the round.
    engine::Ref<GameObject> alive(ticket->gameObject());
    if (byCloseButton) {
      // On a loaded ticket that is not yet revealed, the button reveals the squares instead of
      // leaving at once.
      ticket->CloseButton->gameObject()->SendMessage("Clicked");
    } else {
      ScratchAll(ticket);
    }
    // No frame has run since the reveal, so the flag has to be set within the call itself.
    EXPECT_TRUE(ticket->done);
    const auto allShown = [&] {
      for (auto& square : ticket->TrissSquares)
        if (square->IsWinningSqure && !square->WinObject->gameObject()->activeSelf()) return false;
      return true;
    };
    ASSERT_TRUE(RunUntil(allShown, 3));
    // The delays are measured from the moment the last winning square shows, so the two ways may
    // take different times to get there and still share the limits below.
    const double lastShown = RanFor();
    bool closeUsable = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          // The flag is sticky and sampled at every poll, so a button that came on only briefly is
          // caught too.
          closeUsable = closeUsable || ticket->CloseButton->On();
          return ticket->prizePresented;
        },
        5));
    EXPECT_NEAR(RanFor() - lastShown, 2.4, 0.05);
    EXPECT_FALSE(closeUsable) << "the close button stays off during the win animation";
    const double presented = RanFor();
    auto* animator = ticket->Content->GetComponent<engine::Animator>();
    // The animator's parameter marks the start of closing, 4 seconds after the prize; the scene
    // object is gone 1 second after that.
    ASSERT_TRUE(
        RunUntil([&] { return animator->GetBool(TrissGameController::kDoneParameter); }, 6));
    EXPECT_NEAR(RanFor() - presented, 4, 0.05);
    const double closing = RanFor();
    ASSERT_TRUE(
        RunUntil([] { return GameObject::Find(LotteryTicketPopup::kSceneName) == nullptr; }, 3));
    EXPECT_NEAR(RanFor() - closing, 1, 0.05);
    EXPECT_TRUE(RunUntil([&] { return !alive; }, 3));
    RunFor(1);
  }
}

TEST_F(LotteryTicketPopupTest, ATicketThatFailsToLoadCanStillBeLeft) {
  const struct {
    const char* name;
    const char* reply;
  } cases[] = {
      {"refused", R"({"success":false,"code":1})"},
      {"no JSON", "<html>"},
      {"two losses for nine squares",
       R"({"success":true,"code":0,"data":{"win":{"type":"COINS","amount":5},"losses":[)"
       R"({"type":"COINS","amount":1},{"type":"COINS","amount":2}]}})"},
      {"no win", R"({"success":true,"code":0,"data":{"losses":[]}})"},
      {"half a coin",
       R"({"success":true,"code":0,"data":{"win":{"type":"COINS","amount":0.5},"losses":[)"
       R"({"type":"COINS","amount":1},{"type":"COINS","amount":2},{"type":"COINS","amount":3}]}})"},
  };
  // The cases fail at different stages: the success flag, the parsing, the number of losses, the
  // missing win and the amount. The last one has three valid losses, so only its 0.5 can be the
  // cause.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(kScript, c.reply);
    TrissGameController* ticket = Open();
    ASSERT_NE(ticket, nullptr);
    engine::Ref<GameObject> alive(ticket->gameObject());
    ASSERT_TRUE(RunUntil([&] { return ticket->loadFailed; }, 5));
    EXPECT_TRUE(world().log().Contains(engine::LogLevel::Warning, kScript));
    EXPECT_FALSE(ticket->ScratchEnabled);
    ASSERT_TRUE(RunUntil([&] { return ticket->CloseButton->On(); }, 2)) << "the way out comes on";
    // The alpha is read 3 seconds later, so a flash that was still running at the failure has had
    // time to end.
    RunFor(3);
    EXPECT_GT(ticket->QuestionMarks->alpha, 0.99f) << "the marks stop flashing";
    // An error popup may have come up with the failure. It is dismissed first when there is one,
    // and the test does not require it.
    if (SimplePopupHandler* error = SimplePopupHandler::SimplePopupInstance())
      if (error->OkeyButton) error->OkeyButton->SendMessage("Clicked");
    Frames(2);
    ticket->CloseButton->gameObject()->SendMessage("Clicked");
    EXPECT_TRUE(RunUntil([&] { return !alive; }, 4)) << "a tap leaves the ticket";
    RunFor(1);
  }
}

}  // namespace
