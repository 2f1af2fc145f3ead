/*
 * Puts the gift shop's totals and goods in the text view's header and gives the tourist center's
 * buttons their phrases. The header lines come from the shop popup and exist only while it is up,
 * whereas Control judges an object by its components, or by name and place for the shop button.
 */
#include "TouristCenterDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/items/SightTourButton.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterLeaveButton.h"
#include "game/items/TouristCenterStorePopup.h"

namespace trekvale {
namespace {

std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text : std::string("?");
}

std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* leave = go.GetComponent<game::TouristCenterLeaveButton>())
    return std::string(leave->canClick ? "leaves the tourist center for the city"
                                       : "leaves the tourist center (in a moment)");
  if (go.GetComponent<game::SightTourButton>()) return std::string("a sight tour (nothing yet)");
  if (auto* tile = go.GetComponent<game::TouristCenterStoreItem>())
    return "buys item " + std::to_string(tile->ItemId);
  // The name alone does not settle it: the parent must also be the Container of a center, so a
  // "ShopButton" elsewhere gets no phrase.
  if (go.name() == "ShopButton" && go.transform()->parent())
    for (game::TouristCenterController* center :
         engine::FindObjectsOfType<game::TouristCenterController>())
      if (center->Container && go.transform()->parent()->gameObject() == center->Container.get())
        return std::string("opens the gift shop");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> TouristCenterShopLines() {
  game::TouristCenterStorePopup* shop = game::TouristCenterStorePopup::Instance();
  if (!shop || !Up(shop->gameObject())) return {};
  std::vector<std::string> lines{"Gift shop: coins " + TextOf(shop->Coins) + ", tickets " +
                                 TextOf(shop->Tickets)};
  // Until the popup has rendered, the totals stand above "loading" and the tiles are not read.
  if (!shop->rendered) {
    lines.push_back("  loading");
    return lines;
  }
  std::string goods = "  goods:";
  bool any = false;
  // Tiles that are not up are skipped; with items 3 and 7 up the line ends "goods: item 3, item
  // 7".
  for (const auto& [id, tile] : shop->ItemObjects)
    if (Up(tile)) {
      goods += (any ? ", item " : " item ") + std::to_string(id);
      any = true;
    }
  lines.push_back(any ? goods : "  goods: (none)");
  return lines;
}

void AddTouristCenterDescribers(TextView& view) {
  view.AddHeader(TouristCenterShopLines);
  view.AddDescriber(Control);
}

}  // namespace trekvale
