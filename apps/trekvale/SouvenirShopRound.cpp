/*
 * Plays one visit to the souvenir shop as a coroutine that acts through taps and drags and waits
 * on the game's state between them. Steps runs in order: open the shop, wait for the shelf, buy,
 * sell, leave. A wait that runs out calls Fail and ends the round, while a closed shop or daytime
 * only fills skipped_. The strings bought_ and sold_ are set after their trade has ended, and
 * Summary reads them.
 */
#include "SouvenirShopRound.h"

#include <limits>
#include <sstream>
#include <vector>

#include "FindPlace.h"
#include "Shown.h"
#include "TextView.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/city/SouvenirStore.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/economy/BuyItemPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/SouvenirStore3dItem.h"
#include "game/items/SouvenirStoreDeskHighlight.h"
#include "game/items/SouvenirStoreMyItems.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/net/WwwManager.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

using game::SouvenirStorePopup;

// Asked anew inside the lambdas below, as they run over many frames and the shop can close between
// two of them; null then means it is not shown.
SouvenirStorePopup* Store() { return Shown<SouvenirStorePopup>(); }

std::string Totals() {
  return "coins " + std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
         std::to_string(game::CurrencyManager::Tickets()) + ", bag " +
         std::to_string(game::CurrencyManager::Data().ownedItemsSize) + "/" +
         std::to_string(game::CurrencyManager::Data().backpackCapacity);
}

std::string Price(const game::SouvenirStoreItem& item) {
  return item.IsTicketPrice() ? std::to_string(item.PurchasePriceTickets) + " tickets"
                              : std::to_string(item.PurchasePrice) + " coins";
}

// The cheapest shelf item he can pay for; null for none.
game::SouvenirStore3dItem* Affordable(SouvenirStorePopup& store) {
  game::SouvenirStore3dItem* best = nullptr;
  int64_t bestPrice = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < store.StoreItems.size(); ++i) {
    game::SouvenirStore3dItem* slot = store.ShelfSlotOf(i);
    if (!slot) continue;
    const game::SouvenirStoreItem& item = store.StoreItems[i];
    // An item counts as payable only in its own currency: a ticket price is held against the
    // tickets, a coin price against the coins. Slots without a shelf item are passed over, and of
    // equal prices the earlier one stays.
    const int64_t price = item.IsTicketPrice() ? item.PurchasePriceTickets : item.PurchasePrice;
    const int64_t held =
        item.IsTicketPrice() ? game::CurrencyManager::Tickets() : game::CurrencyManager::Coins();
    if (price <= held && price < bestPrice) {
      best = slot;
      bestPrice = price;
    }
  }
  return best;
}

// The waits for a trade's end include this, so that the totals are told only with no server call
// pending and no currency loading.
bool Calm() {
  return game::WwwManager::PendingCalls().empty() && !game::CurrencyManager::Loading();
}

}  // namespace

std::string SouvenirShopRound::Summary() const {
  // A skipped visit is told by its reason alone. Otherwise an empty bought_ or sold_ reads
  // "nothing", and a failed round adds why_ to what was done before it stopped.
  if (!skipped_.empty()) return "not visited (" + skipped_ + ")";
  std::string s = "bought " + (bought_.empty() ? std::string("nothing") : bought_);
  s += "; sold " + (sold_.empty() ? std::string("nothing") : sold_);
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine SouvenirShopRound::DragTo(engine::Vector3 from, engine::Vector3 to) {
  engine::InputSystem& input = engine::World::Current().input();
  const auto screen = [](engine::Vector3 w) {
    return TextView::WorldToScreen({w.x, w.y}).value_or(engine::Vector2(0, 0));
  };
  input.PointerDown(screen(from));
  co_await engine::NextFrame{};
  for (int i = 1; i <= kDragSteps; ++i) {
    // Evenly spaced points: with 8 steps the first move covers an eighth of the way and the last
    // lands on `to`. Without the cast the integer division would give 0 until the last step.
    input.PointerMove(screen(from + (to - from) * (static_cast<float>(i) / kDragSteps)));
    co_await engine::NextFrame{};
  }
  input.PointerUp(screen(to));
  // Leaves the game two frames to handle the release before the caller looks at what the drag did.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

engine::Routine SouvenirShopRound::CloseBubble() {
  auto bubble = []() -> engine::GameObject* {
    SouvenirStorePopup* store = Store();
    return store && Up(store->Bubble) ? store->Bubble.get() : nullptr;
  };
  co_await TapOnceUp("the salesman's bubble", bubble, kOpenSeconds);
}

engine::Routine SouvenirShopRound::Steps() {
  Step("tapping the shop's place");
  co_await WaitCalm(PopupOrLoading, 0);
  // A reason not to visit goes into skipped_ and ends the routine without Fail, so that the round
  // does not count as failed.
  if (game::Player::Data().timeStatus != game::DayTime::Night) {
    skipped_ = "day, and the shop opens at night";
    Say("no visit: " + skipped_);
    co_return;
  }
  if (game::SouvenirStore::StoreLocked()) {
    skipped_ = "the shop is shut";
    Say("no visit: " + skipped_);
    co_return;
  }
  auto place = [] {
    return FindPlace([](game::PinPointScript& p) {
      return p.PinpointType == game::PinPointTypes::SOUVENIR_STORE_OPEN && p.IsShown();
    });
  };
  // Taken before any trade, for the comparison in the closing message.
  coinsBefore_ = game::CurrencyManager::Coins();
  // WithTimeout gives true when the time ran out, so the negated case is a tap that worked. After
  // a timeout the place is looked up again: if it is there, it is clicked in code; if not, the
  // round fails.
  if (!co_await engine::WithTimeout(TapWhenSeen("the shop's place", place), kPlaceSeconds)) {
    Say("tapped the open shop's place; " + Totals());
  } else if (engine::GameObject* shop = place()) {
    // Something of the city lies over it: pressed as its tap does.
    const engine::Vector3 at = shop->transform()->position();
    shop->GetComponent<game::PinPointScript>()->TutorialClicked();
    std::ostringstream where;
    where << "(" << at.x << ", " << at.y << ")";
    Say("the open shop's place stands at " + where.str() +
        ", where no press reaches it: pressed it as its tap does; " + Totals());
  } else {
    Fail("the city shows no open souvenir shop");
    co_return;
  }

  Step("reading the shelf");
  // Either sign will do: on a first visit the salesman's bubble can be up before the shelf has
  // loaded, and waiting for the shelf alone would hold up the texts that have to be tapped away.
  auto stocked = [] {
    SouvenirStorePopup* store = Store();
    return store && (store->shelfLoaded || Up(store->Bubble));
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(stocked), kOpenSeconds)) {
    Fail("the shop did not open");
    co_return;
  }
  // The first visit's texts come before the shelf can be used.
  for (int i = 0; i < 3 && Store() && Store()->InIntro; ++i) co_await CloseBubble();
  auto overlay = []() -> engine::GameObject* {
    SouvenirStorePopup* store = Store();
    return store && Up(store->IntroOverlay1) ? store->IntroOverlay1.get() : nullptr;
  };
  co_await TapOnceUp("the hint", overlay, 1);
  // Stricter than the wait before: the shelf must be loaded and the intro over, as the purchase
  // below starts with a drag from the shelf.
  auto ready = [] {
    SouvenirStorePopup* store = Store();
    return store && store->shelfLoaded && !store->InIntro;
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(ready), kOpenSeconds)) {
    Fail("the shelf did not come in");
    co_return;
  }
  SouvenirStorePopup* store = Store();
  Say("the shelf holds " + std::to_string(store->StoreItems.size()) + ", the strip " +
      std::to_string(store->MyItemsContainer->Entries().size()) + "; " + Totals());

  Step("buying a souvenir");
  if (game::SouvenirStore3dItem* slot = Affordable(*store); !slot) {
    Say("bought nothing: he cannot pay for any shelf item");
  } else {
    // A copy, as the name and the currency are still needed for the messages after the purchase,
    // when the slot may no longer hold the item.
    const game::SouvenirStoreItem item = *slot->StoreItem;
    co_await DragTo(slot->ItemContainer->transform()->position(),
                    store->DeskHighlight->transform()->position());
    // The selected item is the proof that the drop landed on the desk; the bubble and the Buy
    // button below depend on it.
    if (!store->SelectedItem) {
      Fail("the drag left nothing on the desk");
      co_return;
    }
    Say("dragged " + item.Name + " (" + Price(item) + ") onto the desk");
    co_await CloseBubble();
    auto buy = []() -> engine::GameObject* {
      SouvenirStorePopup* s = Store();
      return s && Up(s->BuyButton) ? s->BuyButton.get() : nullptr;
    };
    // The knob rests on the salesman's price, which he takes without a draw.
    co_await engine::WaitForSeconds(2);
    // Read before the tap on Buy, because the desk is cleared by the time the purchase ends and
    // the price is told only then.
    const int64_t offer = store->Slider->GetValue();
    const game::CurrencyState& c = game::CurrencyManager::Data();
    // Noted before the tap, since buying a bag changes the capacity. With 10 items in a bag of 10
    // the first tap on Buy is expected to bring the bag offer, not the souvenir.
    const bool full = c.ownedItemsSize >= c.backpackCapacity;
    co_await TapWhenSeen("the Buy button", buy);
    if (full) {
      // A full bag: the shop offers the next bag first, as a player meets it.
      auto bagOffer = []() -> engine::GameObject* {
        auto* popup = Shown<game::BuyItemPopup>();
        return popup && Up(popup->BuyButton) ? popup->BuyButton.get() : nullptr;
      };
      if (co_await engine::WithTimeout(TapWhenSeen("the bag's Buy button", bagOffer),
                                       kOpenSeconds)) {
        Fail("the full bag brought no offer of a bigger one");
        co_return;
      }
      // The offer must be gone and the currency settled, or the capacity tested below could still
      // be the old one.
      auto bagDone = [] { return !Shown<game::BuyItemPopup>() && Calm(); };
      if (co_await engine::WithTimeout(engine::WaitUntil(bagDone), kTradeSeconds)) {
        Fail("the bag's purchase did not end");
        co_return;
      }
      co_await engine::WaitForSeconds(1);
      Say("the bag was full: bought the bigger one offered; " + Totals());
      // Buy is tapped again only if there is room now: 10 items in a bag of 20 go on, 10 in a bag
      // of 10 end the round.
      if (c.ownedItemsSize >= c.backpackCapacity) {
        Fail("the bag is still full");
        co_return;
      }
      co_await TapWhenSeen("the Buy button", buy);
    }
    // The purchase has ended when the desk is empty and the game calm. A closed shop does not
    // count as bought, so it runs into the timeout.
    auto bought = [] {
      SouvenirStorePopup* s = Store();
      return s && !s->SelectedItem && Calm();
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(bought), kTradeSeconds)) {
      Fail("the purchase did not end");
      co_return;
    }
    bought_ = item.Name + " for " + std::to_string(offer) +
              (item.IsTicketPrice() ? " tickets" : " coins");
    Say("bought " + bought_ + "; " + Totals());
    // The item popup of the purchase opens over the shop.
    co_await engine::WaitForSeconds(1);
    // Closes the top popup only if there is more than one; with a single popup left, that would be
    // the shop itself.
    if (game::PopupsManager* popups = game::PopupsManager::Existing())
      if (popups->Popups.size() > 1) popups->ClosePopup();
    co_await engine::WaitForSeconds(1);
  }

  Step("selling a souvenir");
  // Looked up again, as popups were closed and seconds passed since the last use; the sale cannot
  // go on without the shop.
  store = Store();
  if (!store) {
    Fail("the shop closed");
    co_return;
  }
  std::vector<game::SouvenirStoreMyItem*> carried = store->MyItemsContainer->Entries();
  if (carried.empty()) {
    Say("sold nothing: he carries nothing the salesman buys");
  } else {
    game::SouvenirStoreMyItem* entry = carried.front();
    // Copied for the same reason as in the purchase: the sale takes the entry off the strip, and
    // the name is told afterwards.
    const game::SouvenirStoreItem item = *entry->StoreItem;
    const size_t before = carried.size();
    co_await TapWhenSeen("the carried item", entry->gameObject());
    // Waits for the bubble as well as the item, because the next step taps that bubble away.
    auto onDesk = [] {
      SouvenirStorePopup* s = Store();
      return s && s->SelectedItem && Up(s->Bubble);
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(onDesk), kOpenSeconds)) {
      Fail("the carried item did not reach the desk");
      co_return;
    }
    Say("offered " + item.Name + " from the strip");
    co_await CloseBubble();
    co_await engine::WaitForSeconds(2);
    // The price on the slider, read while the item is still on the desk and told once it is sold.
    const int64_t ask = store->Slider->GetValue();
    auto sell = []() -> engine::GameObject* {
      SouvenirStorePopup* s = Store();
      return s && Up(s->SellButton) ? s->SellButton.get() : nullptr;
    };
    co_await TapWhenSeen("the Sell button", sell);
    // Beyond an empty desk and a calm game, the strip must have become shorter: with 4 carried
    // before, at most 3 now. An item merely put back on the strip therefore does not pass for a
    // sale.
    auto sold = [before] {
      SouvenirStorePopup* s = Store();
      return s && !s->SelectedItem && Calm() && s->MyItemsContainer->Entries().size() < before;
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(sold), kTradeSeconds)) {
      Fail("the sale did not end");
      co_return;
    }
    co_await engine::WaitForSeconds(1);
    sold_ = item.Name + " for " + std::to_string(ask) + " coins";
    Say("sold " + sold_ + "; " + Totals());
  }

  Step("leaving the shop");
  // The button is found by its object's name among the shop's children, so renaming it there would
  // leave this tap waiting.
  auto leave = []() -> engine::GameObject* {
    SouvenirStorePopup* s = Store();
    if (!s) return nullptr;
    for (engine::Transform* t : s->gameObject()->GetComponentsInChildren<engine::Transform>(false))
      if (t->gameObject()->name() == "CloseButton") return t->gameObject();
    return nullptr;
  };
  co_await TapWhenSeen("the Leave button", leave);
  // Success here is the shop no longer being shown, the reverse of the other waits, where a
  // missing shop means not yet.
  auto gone = [] { return Store() == nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(gone), kOpenSeconds)) {
    Fail("the shop did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  Say("left the shop; coins " + std::to_string(coinsBefore_) + " -> " +
      std::to_string(game::CurrencyManager::Coins()) + "; " + Totals());
}

}  // namespace trekvale
