/*
 * Plays one scratch ticket from purchase to prize: buys it, finds it in the backpack, uses it,
 * drags across its squares and reports what it won. Steps is a coroutine, and screens can open or
 * close at every co_await, so Pack, Ticket and TicketTile look them up anew instead of keeping
 * pointers. Steps ends in one of three ways: Fail when a step did not work, skipped_ with a plain
 * return when there is no ticket to scratch, or prize_ and drags_ filled in. Summary words its
 * result from these.
 */
#include "LotteryRound.h"

#include <memory>
#include <optional>

#include "Shown.h"
#include "TextView.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/city/PopUpScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackItem.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/BackpackMenu.h"
#include "game/items/LotteryTicketPopup.h"

namespace trekvale {
namespace {

// A backpack that is closing counts as gone, so no step goes on working with tiles that are about
// to leave.
game::BackpackController* Pack() {
  game::BackpackController* pack = game::BackpackController::Instance();
  return pack && Up(pack->gameObject()) && !pack->isClosing ? pack : nullptr;
}

game::TrissGameController* Ticket() { return Shown<game::TrissGameController>(); }

// Searches only the tiles of the sorting type shown last, which is why Steps has to go through the
// tabs. Null means no open backpack or no ticket among those tiles.
engine::GameObject* TicketTile() {
  game::BackpackController* pack = Pack();
  if (!pack) return nullptr;
  for (engine::GameObject* tile : pack->Tiles(pack->LastSortingType))
    if (auto* item = tile->GetComponent<game::BackpackItem>())
      if (item->item.Id == LotteryRound::kTicketItem) return tile;
  return nullptr;
}

}  // namespace

std::string LotteryRound::Summary() const {
  // A skipped round is also ok(), so this test must come before the plain ok() one, which would
  // report a prize that was never won.
  if (ok() && !skipped_.empty()) return "no ticket scratched (" + skipped_ + ")";
  if (ok())
    return "ticket scratched with " + std::to_string(drags_) + " drags, won " + prize_ + ", " +
           CoinsAndTickets();
  if (failed()) return "no ticket scratched (" + why_ + ")";
  return "no ticket scratched";
}

engine::Routine LotteryRound::Steps() {
  Step("opening the backpack");
  co_await WaitCalm(PopupOrLoading, 0);
  // Checked before the purchase, so nothing is spent on a ticket that could not be scratched here.
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the ticket is scratched in the new city";
    Say("not scratched: " + skipped_);
    co_return;
  }
  // New players start without one: he buys one at the item store's price
  // first, as the store's buy button does.
  Step("buying a lottery ticket");
  // The answer may come after the timeout below has ended this coroutine. Shared ownership keeps
  // both values alive for the callback, and the empty optional tells "no answer yet" from a
  // refusal.
  auto bought = std::make_shared<std::optional<bool>>();
  auto code = std::make_shared<int>(0);
  game::Item::Buy(kTicketItem, [bought, code](bool success, int answer) {
    *bought = success;
    *code = answer;
  });
  auto answered = [bought] { return bought->has_value(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(answered), kOpenSeconds * 2)) {
    Fail("the purchase of a lottery ticket got no answer");
    co_return;
  }
  // The first star reaches through the shared pointer, the second into the optional, which has a
  // value once the wait has ended without a timeout. A refusal skips the round rather than failing
  // it.
  if (!**bought) {
    skipped_ = "the item store sold him no lottery ticket, code " + std::to_string(*code);
    Say("not scratched: " + skipped_);
    co_return;
  }
  Say("bought a lottery ticket; " + CoinsAndTickets());

  Step("opening the backpack");
  engine::GameObject* found = engine::GameObject::Find(kButtonObject);
  // Kept as a second way in: if the button cannot be tapped in time, its popup script is clicked
  // directly, and the round fails only when that is missing too.
  engine::Ref<game::PopUpScript> opener(found ? found->GetComponent<game::PopUpScript>() : nullptr);
  auto button = [] { return engine::GameObject::Find(kButtonObject); };
  if (!(co_await TapOnceUp("the backpack button", button, kOpenSeconds))) {
    if (!opener) {
      Fail("the city menu has no backpack button");
      co_return;
    }
    opener->Clicked();
  }

  Step("finding the lottery ticket");
  auto up = [] { return Pack() != nullptr; };
  // An open backpack may still be loading; searching its tiles before this holds could miss the
  // ticket.
  auto laid = [] { return Pack() && !Pack()->loadingItems && Up(Pack()->Masker); };
  co_await engine::WaitForSeconds(kDwellSeconds);
  if (co_await engine::WithTimeout(ReadyOrGone(up, laid), kOpenSeconds)) {
    Fail("the backpack did not open");
    co_return;
  }
  // The ticket is a consumable: look through the tabs for it.
  for (size_t tab = 0;
       !TicketTile() && Pack() && Pack()->Menu && tab < Pack()->Menu->MenuTabs.size(); ++tab) {
    // The loop condition is checked again after the waits, so it stops once the ticket appears,
    // the backpack closes or the tabs run out.
    Pack()->Menu->MenuTabs[tab]->Clicked();
    co_await engine::WaitForSeconds(kDwellSeconds);
    // The result is ignored on purpose: a tab that is slow to fill is searched as it stands, and
    // then the next one is tried.
    co_await engine::WithTimeout(ReadyOrGone(up, laid), kOpenSeconds);
  }
  auto tile = [] { return TicketTile(); };
  if (!TicketTile()) {
    skipped_ = "his bag holds no lottery ticket";
    Say("not scratched: " + skipped_);
    co_await CloseAllPopups();
    co_return;
  }
  co_await TapWhenSeen("the lottery ticket", tile);

  Step("using the ticket");
  auto use = []() -> engine::GameObject* {
    auto* popup = Shown<game::BackpackItemPopUp>();
    return popup && popup->UseButton ? popup->UseButton.get() : nullptr;
  };
  if (!(co_await TapOnceUp("the use button", use, kOpenSeconds))) {
    Fail("the item popup has no use button");
    co_return;
  }
  Say("used the lottery ticket from the backpack");

  Step("waiting for the ticket");
  // A failed load ends the wait as well, so it is reported at once and not as a timeout.
  auto ready = [] { return Ticket() && (Ticket()->ScratchEnabled || Ticket()->loadFailed); };
  if (co_await engine::WithTimeout(engine::WaitUntil(ready), kOpenSeconds * 2)) {
    Fail("the ticket did not come");
    co_return;
  }
  if (Ticket()->loadFailed) {
    Fail("the ticket could not be loaded");
    co_return;
  }

  Step("scratching the ticket");
  engine::InputSystem& input = engine::World::Current().input();
  // A drag along each row of tiles, across the three squares of a row.
  for (size_t first = 0; first + 2 < Ticket()->TrissSquares.size() && !Ticket()->done; first += 3) {
    // Squares are taken in threes: first = 0 drags from square 0 to square 2, first = 3 from 3 to
    // 5. The loop condition leaves out an incomplete last row.
    const engine::Vector3 left = Ticket()->TrissSquares[first]->transform()->position();
    const engine::Vector3 right = Ticket()->TrissSquares[first + 2]->transform()->position();
    const float half = game::LotteryTicketPopup::kSquareSize / 2;
    for (int row = 0; row < game::LotteryTicketPopup::kTileRows && Ticket() && !Ticket()->done;
         ++row) {
      const float tileH = game::LotteryTicketPopup::kSquareSize /
                          static_cast<float>(game::LotteryTicketPopup::kTileRows);
      // Aims at the middle of a row of tiles, counted down from the top edge. If a square were 80
      // high with 4 rows, a tile would be 20 high, row 0 would lie 10 below the top and row 3 70
      // below.
      const float y = left.y + half - (static_cast<float>(row) + 0.5f) * tileH;
      const auto from = TextView::WorldToScreen({left.x - half, y});
      const auto to = TextView::WorldToScreen({right.x + half, y});
      if (!from || !to) {
        Fail("no camera sees the ticket");
        co_return;
      }
      // The press, each move and the release get a frame of their own, so the game can see the
      // drag pass along the row instead of one jump.
      input.PointerDown(*from);
      co_await engine::NextFrame{};
      for (int i = 1; i <= kDragSteps; ++i) {
        // Counting from 1 to kDragSteps puts the last move exactly on the end point; the cast
        // keeps the fraction from being cut to 0 by integer division.
        input.PointerMove(*from + (*to - *from) * (static_cast<float>(i) / kDragSteps));
        co_await engine::NextFrame{};
      }
      input.PointerUp(*to);
      co_await engine::NextFrame{};
      ++drags_;
    }
  }
  // A ticket that vanished during the drags fails here too, as its prize can no longer be read.
  if (!Ticket() || !Ticket()->done) {
    Fail("the drags left squares covered");
    co_return;
  }
  // Copied now because the ticket is expected to close next, while the last message and Summary
  // still need the prize.
  prize_ = Ticket()->WinType == "item"
               ? "item " + std::to_string(Ticket()->WinParameter)
               : std::to_string(Ticket()->WinParameter) + " " + Ticket()->WinType;
  Say("scratched the ticket with " + std::to_string(drags_) + " drags: it shows " + prize_);

  Step("waiting for the prize");
  auto gone = [] { return Ticket() == nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(gone), kRevealSeconds)) {
    Fail("the ticket did not close after its reveal");
    co_return;
  }
  co_await CloseAllPopups();
  // The totals are read only after popups and loading have settled, so that they are not told
  // while still changing.
  co_await WaitCalm(PopupOrLoading, 1);
  Say("won " + prize_ + "; " + CoinsAndTickets());
}

}  // namespace trekvale
