#pragma once
// Registers the items' scenes and hands the lower areas the guitar, the
// tourist center and item grants.
namespace game {

void RegisterItemsContent();

}  // namespace game
