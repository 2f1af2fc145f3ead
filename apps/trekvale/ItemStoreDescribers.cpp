/*
 * Lays the item store out as text: three named shelves, the grid row by row, the selected item and
 * the popups over it. ItemStoreLines builds this from any store it is given, while StoreLines
 * supplies the running one to the text view, or nothing when the store is not up. Tile describes a
 * single tile in the same words as the rows, because both go through TileText.
 */
#include "ItemStoreDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/items/StoreController.h"

namespace trekvale {
namespace {

// One tile as its line tells it: "Rain poncho 150".
std::string TileText(const game::StoreItemScript& tile) {
  // A tile without a local name is told by its id, as in "item 42 150", where 150 is the cost.
  const std::string name =
      tile.item.LocalName.empty() ? "item " + std::to_string(tile.item.Id) : tile.item.LocalName;
  return name + " " + (tile.ItemCostText ? tile.ItemCostText->text : "?");
}

std::optional<std::string> Tile(const engine::GameObject& go) {
  auto* tile = go.GetComponent<game::StoreItemScript>();
  // A tile that may not be clicked gets no description, and Row leaves it out as well.
  if (!tile || !tile->mayClick) return std::nullopt;
  return TileText(*tile);
}

std::vector<std::string> StoreLines() {
  game::StoreController* store = game::StoreController::Instance();
  if (!store || !Up(store->gameObject())) return {};
  return ItemStoreLines(*store);
}

// The shelf's line is written even when no slot can be clicked, ending in "(none)", so the three
// shelves keep their places in the output.
void Row(const char* name, const std::vector<engine::Ref<game::StoreItemScript>>& slots,
         std::vector<std::string>& lines) {
  std::string line = std::string("  ") + name + ":";
  bool any = false;
  for (const auto& slot : slots)
    if (Up(slot) && slot->mayClick) {
      line += (any ? " | " : " ") + TileText(*slot);
      any = true;
    }
  if (!any) line += " (none)";
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> ItemStoreLines(const game::StoreController& store) {
  std::vector<std::string> lines{"Item store"};
  if (!Up(store.Content)) {
    lines.push_back("  loading");
    return lines;
  }
  Row("for today", store.RecommendedItems, lines);
  Row("popular", store.PopularItems, lines);
  Row("premium", store.PremiumItems, lines);
  const std::vector<game::StoreItemScript*> tiles = store.GridTiles();
  constexpr size_t kColumns = game::StoreController::kGridColumns;
  // Rows are cut by index: 7 tiles in 3 columns would give rows of 3, 3 and 1. The loop stops once
  // a row would start past the last tile, so an empty grid adds no line.
  for (size_t row = 0; row * kColumns < tiles.size(); ++row) {
    std::string line = "  grid row " + std::to_string(row + 1) + ":";
    for (size_t i = row * kColumns; i < tiles.size() && i < (row + 1) * kColumns; ++i)
      line += (i % kColumns ? " | " : " ") + TileText(*tiles[i]);
    lines.push_back(line);
  }
  // The selection counts only while the active buy button is up; a name left in the label is
  // otherwise told as nothing selected.
  if (Up(store.BuyButtonActive) && store.SelectedItemName)
    lines.push_back("  selected: " + store.SelectedItemName->text + ", " +
                    (store.SelectedItemPrice ? store.SelectedItemPrice->text : "?") + " (" +
                    (store.SelectedItemDescription ? store.SelectedItemDescription->text : "") +
                    ")");
  else
    lines.push_back("  nothing selected");
  if (Up(store.popUpBuyConfirmation) && store.popUpBuyConfirmation->ItemNameText)
    lines.push_back("  buy " + store.popUpBuyConfirmation->ItemNameText->text + " for " +
                    store.popUpBuyConfirmation->ItemPriceText->text + "?");
  if (Up(store.popUpInsufficientSpace)) lines.push_back("  the backpack is full");
  return lines;
}

void AddItemStoreDescribers(TextView& view) {
  view.AddDescriber(Tile);
  view.AddHeader(StoreLines);
}

}  // namespace trekvale
