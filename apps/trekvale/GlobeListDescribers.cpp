/*
 * Puts the globe's side controls into words, as a describer for single objects and as header lines
 * for the open list and history. Both go through Globe(), so nothing is told until a loaded globe
 * is up. RowText and CityName are shared, which keeps a city's wording the same on its row and in
 * the lines. The lines are also read by the globe round, so their prefixes matter beyond the
 * screen.
 */
#include "GlobeListDescribers.h"

#include <string>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/common/CurrencyState.h"
#include "game/common/Player.h"
#include "game/travel/GlobeBackButtonScript.h"
#include "game/travel/GlobeCityList.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeSidePanels.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeTripHistory.h"

namespace trekvale {
namespace {

game::GlobeScript* Globe() {
  game::GlobeScript* globe = engine::FindObjectOfType<game::GlobeScript>();
  return globe && globe->Loaded && Up(globe->gameObject()) ? globe : nullptr;
}

// Searches the globe's anchors one by one, skipping those without a location. An id none of them
// has still gets a text: 42 becomes "city 42".
std::string CityName(const game::GlobeScript& globe, int64_t id) {
  for (const auto& anchor : globe.GlobeLocations)
    if (anchor && anchor->Location && anchor->Location->Id == id) return anchor->Location->Name;
  return "city " + std::to_string(id);
}

const char* TransportName(game::GlobeTravelerTypes type) {
  switch (type) {
    case game::GlobeTravelerTypes::Flight:
      return "flight";
    case game::GlobeTravelerTypes::Train:
      return "train";
    case game::GlobeTravelerTypes::Boat:
      return "boat";
    case game::GlobeTravelerTypes::Bus:
      return "bus";
  }
  return "?";
}

// At most one state is told, and the order decides: the player's current city reads "here" even
// when it is also visited, and visited wins over locked. A city that is none of these shows its
// stars alone, as in "Oslo (1 star)".
std::string RowText(const game::GlobeCityListCity& city) {
  std::string s = city.Name + " (";
  if (city.CityId == game::Player::Data().currentCityId)
    s += "here, ";
  else if (city.Visited)
    s += "visited, ";
  else if (city.Locked)
    s += "locked, ";
  return s + std::to_string(city.Stars) + (city.Stars == 1 ? " star)" : " stars)");
}

game::GlobeShowTripButton* HistoryButton() {
  return engine::FindObjectOfType<game::GlobeShowTripButton>();
}

std::optional<std::string> Control(const engine::GameObject& go) {
  // Tested first because the early-access branch below dereferences Globe() without a check of its
  // own.
  if (!Globe()) return std::nullopt;
  if (auto* b = go.GetComponent<game::GlobeCityListButtonScript>(); b && b->GlobeCityList)
    return std::string(b->GlobeCityList->Shown ? "slides the city list out"
                                               : "slides the city list in");
  if (auto* row = go.GetComponent<game::GlobeCityListItem>())
    return "turns the globe to " + RowText(row->City);
  if (go.GetComponent<game::GlobeGoToEarlyAccessButton>())
    return "turns the globe to the early-access city " +
           CityName(*Globe(), game::CurrencyState::Current().pendingEarlyAccessId);
  if (auto* b = go.GetComponent<game::GlobeShowTripButton>())
    return std::string(b->shown ? "hides the travel history" : "shows the travel history");
  if (go.GetComponent<game::GlobeBackButtonScript>())
    return "back to " + game::Player::Data().currentCityName.value_or("the city");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> GlobeListLines() {
  std::vector<std::string> lines;
  game::GlobeScript* globe = Globe();
  if (!globe) return lines;
  if (globe->CityList && globe->CityList->Shown) {
    std::string rows;
    // Rows that are empty or lack the item component are skipped; if none is left, the line says
    // "no cities".
    for (const auto& row : globe->CityList->Rows)
      if (auto* item = row ? row->GetComponent<game::GlobeCityListItem>() : nullptr)
        rows += (rows.empty() ? "" : ", ") + RowText(item->City);
    lines.push_back("City list: " + (rows.empty() ? std::string("no cities") : rows));
  }
  game::GlobeShowTripButton* button = HistoryButton();
  if (button && button->shown) {
    std::string legs;
    for (const std::string& leg : HistoryLegs()) legs += (legs.empty() ? "" : "; ") + leg;
    lines.push_back("Travel history: " + (legs.empty() ? std::string("no legs") : legs));
  }
  return lines;
}

// Gives the legs in the order the traveler holds them, whether or not the history is showing;
// GlobeListLines is what checks the button first.
std::vector<std::string> HistoryLegs() {
  std::vector<std::string> legs;
  game::GlobeScript* globe = Globe();
  if (!globe || !globe->Traveler) return legs;
  for (const auto& leg : globe->Traveler->DrawnLegs)
    legs.push_back(std::string(TransportName(leg.type)) + " from " + CityName(*globe, leg.from) +
                   " to " + CityName(*globe, leg.to));
  return legs;
}

void AddGlobeListDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(GlobeListLines);
}

}  // namespace trekvale
