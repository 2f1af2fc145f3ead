#pragma once
// "TravelCenterPopup": the travel center's screen as a popup over the city,
// with its four billboards, tab buttons, coins, info and early-access
// buttons, its purchase and information popups and the first-trip
// tutorials of the two start cities.
#include <vector>

#include "engine/GameObject.h"
#include "game/ui/TutorialScript.h"

namespace game {

struct TravelCenterTutorialTerms {
  static constexpr const char* kRomeTabKey = "TC_ROME_BOAT_TAB";
  static constexpr const char* kRomeBuyKey = "TC_ROME_BUY_TICKET";
  static constexpr const char* kWashingtonTabKey = "TC_WASHINGTON_TRAIN_TAB";
  static constexpr const char* kWashingtonBuyKey = "TC_WASHINGTON_BUY_TICKET";
  static constexpr const char* kBoatTabTerm = "TravelCenter/TC_TUTORIAL_BOAT_TAB";
  static constexpr const char* kBuyBoatTerm = "TravelCenter/TC_TUTORIAL_BUY_BOAT";
  static constexpr const char* kTrainTabTerm = "TravelCenter/TC_TUTORIAL_TRAIN_TAB";
  static constexpr const char* kBuyTrainTerm = "TravelCenter/TC_TUTORIAL_BUY_TRAIN";
};

// The first-trip chain: the tab to open, then, once that billboard was
// shown (`viewPref`), the ticket to buy; the buy step's highlight is the
// first row's purchase button, filled in when the tutorial starts.
std::vector<TutorialChainItem> TravelCenterTutorialChain(const char* tabKey, const char* tabTerm,
                                                         engine::GameObject* tab,
                                                         const char* buyKey, const char* buyTerm,
                                                         const char* viewPref);

engine::GameObject* BuildTravelCenterPopup();
void RegisterTravelCenterContent();

}  // namespace game
