#pragma once
// Registers the items' scenes (the backpack, its item popup, the item
// store, the tourist center) and hands the lower areas the guitar, the
// tourist center and item grants.
namespace game {

void RegisterItemsContent();

}  // namespace game
