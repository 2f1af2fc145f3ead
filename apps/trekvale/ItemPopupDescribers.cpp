/*
 * Puts the item popup's texts and the item, bag and wallet buttons into words for the text view.
 * The three button functions are registered as separate describers, each returning nullopt for
 * objects without its component; the popup's lines come as a header. Prices, energy and fill are
 * copied from the game's own labels, so they read as the player sees them.
 */
#include "ItemPopupDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/TextLabel.h"
#include "game/economy/UpgradeWalletScript.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/BackpackUpgradeController.h"
#include "game/items/UpgradeBackpackItem.h"

namespace trekvale {
namespace {

std::string Text(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string();
}

// The name line is there whenever the popup is shown, even with an empty name; an empty
// description or details line is dropped.
std::vector<std::string> ItemPopupLines() {
  std::vector<std::string> lines;
  if (game::BackpackItemPopUp* popup = Shown<game::BackpackItemPopUp>()) {
    lines.push_back("Item: " + Text(popup->ItemNameText));
    if (!Text(popup->ItemDescriptionText).empty())
      lines.push_back("  " + Text(popup->ItemDescriptionText));
    if (!Text(popup->ItemDetailsText).empty()) lines.push_back("  " + Text(popup->ItemDetailsText));
  }
  return lines;
}

std::optional<std::string> ItemButton(const engine::GameObject& go) {
  if (auto* use = go.GetComponent<game::BackpackUseButton>()) {
    std::string s = "use";
    // The energy is told only while its container is up, so an item that shows none reads plain
    // "use", another "use (+15 energy)".
    if (use->Popup && Up(use->Popup->EnergyAmountContainer))
      s += " (+" + Text(use->Popup->EnergyAmountText) + " energy)";
    return s;
  }
  if (auto* sell = go.GetComponent<game::BackpackSellButton>())
    return "sell for " + (sell->Popup ? Text(sell->Popup->ItemPriceText) : "?") + " coins";
  if (auto* upgrade = go.GetComponent<game::UpgradeBackpackItem>())
    return "upgrade to item " + std::to_string(upgrade->NextItemId);
  return std::nullopt;
}

std::optional<std::string> BagButton(const engine::GameObject& go) {
  auto* face = go.GetComponent<game::BackpackUpgradeButton>();
  if (!face || !face->ButtonController) return std::nullopt;
  const game::BackpackUpgradeController& bag = *face->ButtonController;
  // For a full bag whose label says "8/8" with item 12 next, this gives "bag 8/8 (full, in red),
  // buy a bigger bag (item 12)".
  std::string s = "bag " + Text(bag.CurrentItemsText);
  if (Up(bag.BackpackFullIcon)) s += " (full, in red)";
  s += bag.HasNextBag ? ", buy a bigger bag (item " + std::to_string(bag.NextBagId) + ")"
                      : ", the largest bag";
  return s;
}

std::optional<std::string> WalletButton(const engine::GameObject& go) {
  auto* wallet = go.GetComponent<game::UpgradeWalletScript>();
  if (!wallet) return std::nullopt;
  // The maximum icon is tested first, since with the largest wallet there is no next one to offer.
  // After that the plus icon tells a first wallet from a bigger one.
  if (Up(wallet->HaveMaximumWalletIcon)) return "wallet: the largest";
  return std::string(Up(wallet->PlusIcon) ? "wallet: get one" : "wallet: a bigger one") +
         " (item " + std::to_string(wallet->NextWalletId) + ")";
}

}  // namespace

void AddItemPopupDescribers(TextView& view) {
  view.AddDescriber(ItemButton);
  view.AddDescriber(BagButton);
  view.AddDescriber(WalletButton);
  view.AddHeader(ItemPopupLines);
}

}  // namespace trekvale
