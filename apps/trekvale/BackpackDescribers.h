#pragma once
// What the backpack adds to the text view: the bag's fill and whether a
// bigger bag is on offer, the four tabs with the shown one, the shown tab's
// tiles in rows of four with name, amount and "new" mark, and the taps on
// tabs, tiles and the upgrade arrow.
#include <optional>
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class BackpackController;
class BackpackMenuTab;
}  // namespace game

namespace trekvale {

// The popup's lines: the fill, the tabs, then one line per row of tiles of
// the shown tab.
std::vector<std::string> BackpackLines(const game::BackpackController& pack);
// A tab's name as its label reads.
std::string TabName(const game::BackpackMenuTab& tab);
// One tile as its line tells it: "Tile coaster x2 (new)".
std::optional<std::string> BackpackTile(const engine::GameObject& tile);

void AddBackpackDescribers(TextView& view);

}  // namespace trekvale
