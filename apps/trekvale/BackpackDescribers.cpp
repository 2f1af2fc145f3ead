/*
 * Turns the open backpack popup into text: describers for single objects (a tile, a tab, the
 * upgrade button) and a header for the whole popup. AddBackpackDescribers hooks them into a
 * TextView, and each answers nothing when its object or popup is not there. BackpackTile serves
 * both as a describer and as the cell text of BackpackLines, so a tile reads the same in both
 * places.
 */
#include "BackpackDescribers.h"

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/TrekvaleManager.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackItem.h"
#include "game/items/BackpackMenu.h"

namespace trekvale {
namespace {

std::optional<std::string> Tab(const engine::GameObject& go) {
  auto* tab = go.GetComponent<game::BackpackMenuTab>();
  if (!tab) return std::nullopt;
  return "tab " + TabName(*tab) + (tab->IsActive ? ", shown" : "");
}

std::optional<std::string> Upgrade(const engine::GameObject& go) {
  game::BackpackController* pack = game::BackpackController::Instance();
  if (!pack || pack->UpgradeBackpackButton.get() != &go) return std::nullopt;
  return "a bigger bag (item " + std::to_string(pack->nextBackPackId) + ")";
}

// A backpack that is closing counts as gone though its object is still up.
std::vector<std::string> PopupLines() {
  game::BackpackController* pack = game::BackpackController::Instance();
  if (!pack || !Up(pack->gameObject()) || pack->isClosing) return {};
  return BackpackLines(*pack);
}

}  // namespace

// Looks only at direct children and takes the first that carries a label; with none, the object's
// name stands in.
std::string TabName(const game::BackpackMenuTab& tab) {
  for (engine::Transform* child : tab.transform()->children())
    if (auto* label = child->gameObject()->GetComponent<engine::TextLabel>()) return label->text;
  return tab.gameObject()->name();
}

std::optional<std::string> BackpackTile(const engine::GameObject& go) {
  auto* tile = go.GetComponent<game::BackpackItem>();
  if (!tile || !tile->ItemName) return std::nullopt;
  std::string s =
      tile->ItemName->text.empty() ? "item " + std::to_string(tile->item.Id) : tile->ItemName->text;
  if (Up(tile->ItemAmountContainer)) s += " x" + tile->ItemAmountText->text;
  if (Up(tile->ExclamationMark)) s += " (new)";
  return s;
}

std::vector<std::string> BackpackLines(const game::BackpackController& pack) {
  std::vector<std::string> lines;
  std::string head = "Backpack: " + (pack.CapacityText ? pack.CapacityText->text : "?");
  if (Up(pack.UpgradeBackpackArrow)) head += ", a bigger bag on offer";
  if (Up(pack.UpgradeBackpackTick)) head += ", the largest bag";
  lines.push_back(head);
  if (!pack.Menu) return lines;
  std::string tabs = "Tabs:";
  for (const auto& tab : pack.Menu->MenuTabs)
    if (tab) tabs += tab->IsActive ? " [" + TabName(*tab) + "]" : " " + TabName(*tab);
  lines.push_back(tabs);
  if (pack.loadingItems) {
    lines.push_back("  loading");
    return lines;
  }
  const std::vector<engine::GameObject*> tiles = pack.Tiles(pack.LastSortingType);
  if (tiles.empty()) lines.push_back("  (empty)");
  constexpr size_t kColumns = game::BackpackController::kColumns;
  // With four columns, six tiles give row 1 with tiles 0 to 3 and row 2 with 4 and 5; the bound on
  // tiles.size() ends the short last row.
  for (size_t row = 0; row * kColumns < tiles.size(); ++row) {
    std::string line = "  row " + std::to_string(row + 1) + ":";
    for (size_t i = row * kColumns; i < tiles.size() && i < (row + 1) * kColumns; ++i)
      line += (i % kColumns ? " | " : " ") + BackpackTile(*tiles[i]).value_or("?");
    lines.push_back(line);
  }
  return lines;
}

void AddBackpackDescribers(TextView& view) {
  view.AddDescriber(BackpackTile);
  view.AddDescriber(Tab);
  view.AddDescriber(Upgrade);
  view.AddHeader(PopupLines);
}

}  // namespace trekvale
