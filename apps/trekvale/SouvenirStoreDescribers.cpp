#include "SouvenirStoreDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

using game::SouvenirStorePopup;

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
  return "?";
}

std::vector<std::string> StoreLines() {
  SouvenirStorePopup* store = Shown<SouvenirStorePopup>();
  if (!store) return {};
  std::vector<std::string> lines;
  lines.push_back("Souvenir store: " + Text(store->CoinsText) + " coins, " +
                  Text(store->TicketsText) + " tickets, bag " + Text(store->BagText) +
                  "; the salesman is " + MoodName(store->mood));
  if (!Up(store->Shelf))
    lines.push_back("  the shelf is not in yet");
  else if (store->StoreItems.empty())
    lines.push_back("  the shelf is empty");
  if (store->MyItems.empty()) lines.push_back("  you carry nothing he buys");
  if (store->SelectedItem) {
    std::string desk = "  on the desk: " + Text(store->DeskText);
    desk += store->Selling ? " (yours, to sell)" : " (to buy)";
    lines.push_back(desk);
  }
  if (Up(store->Bidding) && store->Slider)
    lines.push_back("  your price: " + std::to_string(store->Slider->GetValue()) + " (from " +
                    std::to_string(store->Slider->MinValue) + " to " +
                    std::to_string(store->Slider->MaxValue) + "; drag the knob)");
  return lines;
}

}  // namespace

void AddSouvenirStoreDescribers(TextView& view) { view.AddHeader(StoreLines); }

}  // namespace trekvale
