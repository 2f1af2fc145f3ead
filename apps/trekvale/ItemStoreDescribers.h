#pragma once
// What the item store adds to the text view: its three rows and the grid
// in rows of four, each tile with name and price, the selected item with
// its buy button, and the confirmation and full-bag panels.
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class StoreController;
}  // namespace game

namespace trekvale {

// The store's lines: one per row, then the grid, the selection and a panel.
std::vector<std::string> ItemStoreLines(const game::StoreController& store);

void AddItemStoreDescribers(TextView& view);

}  // namespace trekvale
