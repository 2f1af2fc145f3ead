/*
 * Tells the souvenir store in text. StoreLines builds a header block with the totals, the
 * salesman's mood, the shelf, the desk and the price being set, while three describers label the
 * shelf items, the desk and the carried items. AddSouvenirStoreDescribers registers all four with
 * the view. They read the store's current state, so the header and labels follow a change such as
 * an item reaching the desk.
 */
#include "SouvenirStoreDescribers.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/items/SouvenirStore3dItem.h"
#include "game/items/SouvenirStoreDeskHighlight.h"
#include "game/items/SouvenirStoreMyItems.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

using game::SouvenirStorePopup;

// A label that is not there reads as empty, so a header line can be put together without a test
// for each part.
std::string Text(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string();
}

const char* MoodName(SouvenirStorePopup::Mood mood) {
  switch (mood) {
    case SouvenirStorePopup::Mood::Happy:
      return "happy";
    case SouvenirStorePopup::Mood::Normal:
      return "normal";
    case SouvenirStorePopup::Mood::Mad:
      return "mad";
  }
  // Reached only by a value outside the three moods; it keeps the function from ending without a
  // result.
  return "?";
}

std::vector<std::string> StoreLines() {
  SouvenirStorePopup* store = Shown<SouvenirStorePopup>();
  if (!store) return {};
  std::vector<std::string> lines;
  lines.push_back("Souvenir store: " + Text(store->CoinsText) + " coins, " +
                  Text(store->TicketsText) + " tickets, bag " + Text(store->BagText) +
                  "; the salesman is " + MoodName(store->mood));
  // Loading is tested first, so that an item list still empty before the shelf has come in is not
  // told as an empty shelf.
  if (!Up(store->Shelf) || !store->shelfLoaded)
    lines.push_back("  the shelf is not in yet");
  else if (store->StoreItems.empty())
    lines.push_back("  the shelf is empty");
  if (!store->MyItemsContainer || store->MyItemsContainer->Entries().empty())
    lines.push_back("  you carry nothing he buys");
  if (store->slowSelecting) lines.push_back("  your souvenir is on its way to the desk");
  if (store->SelectedItem) {
    std::string desk = "  on the desk: " + Text(store->DeskText);
    desk += store->Selling ? " (yours, to sell)" : " (to buy)";
    lines.push_back(desk);
  }
  // The price has meaning only while the bidding is up; its range comes from the slider, so the
  // text gives the limits the knob has.
  if (Up(store->Bidding) && store->Slider)
    lines.push_back("  your price: " + std::to_string(store->Slider->GetValue()) + " (from " +
                    std::to_string(store->Slider->MinValue) + " to " +
                    std::to_string(store->Slider->MaxValue) + "; drag the knob)");
  return lines;
}

std::string Rounded(float v) {
  std::ostringstream out;
  out << std::round(v * 10) / 10;
  return out.str();
}

// A shelf item says how far to drag it to reach the desk; the item on the
// desk goes back with a tap.
std::optional<std::string> ShelfItem(const engine::GameObject& go) {
  auto* container = go.GetComponent<game::SouvenirStore3dItemContainer>();
  if (!container || !container->Item) return std::nullopt;
  game::SouvenirStore3dItem& item = *container->Item;
  SouvenirStorePopup* store = item.Store.get();
  if (!store) return std::nullopt;
  // Tested before the drag hint, so that the item already on the desk is told how to go back and
  // not how to get there.
  if (store->SelectedItem.get() == &item) return std::string("on the desk: tap to put it back");
  // An item being sold did not come from the shelf, and without the desk's highlight there is no
  // target to measure to; neither gets a hint.
  if (item.SellItem || !store->DeskHighlight) return std::nullopt;
  const engine::Vector3 from = go.transform()->position();
  const engine::Vector3 to = store->DeskHighlight->transform()->position();
  // The hint is the offset and not the target: from (1, 2) to a desk at (3.5, -1) it reads "drag
  // 2.5 -3 onto the desk".
  return "drag " + Rounded(to.x - from.x) + " " + Rounded(to.y - from.y) + " onto the desk";
}

std::optional<std::string> Desk(const engine::GameObject& go) {
  if (!go.GetComponent<game::SouvenirStoreDeskHighlight>()) return std::nullopt;
  return std::string("the desk: drop a shelf item here");
}

std::optional<std::string> Carried(const engine::GameObject& go) {
  auto* entry = go.GetComponent<game::SouvenirStoreMyItem>();
  // An entry with no item behind it gets no label, as there would be nothing to offer.
  if (!entry || !entry->StoreItem) return std::nullopt;
  return std::string("yours: tap to offer it");
}

}  // namespace

void AddSouvenirStoreDescribers(TextView& view) {
  view.AddHeader(StoreLines);
  view.AddDescriber(ShelfItem);
  view.AddDescriber(Desk);
  view.AddDescriber(Carried);
}

}  // namespace trekvale
