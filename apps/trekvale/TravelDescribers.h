#pragma once
// What travel adds to the text view: the travel pad with its tab, stars
// and rows, each row's buy or unlock button; the ticket panel with a line
// per transport (its wait and price, or "N/A"); the HUD ticket with its
// destination and whether it is ready; the departure and skip popups'
// buttons; the globe trip's fast-forward button; the globe's zoom and the
// cities in view with where to tap them, its city panel's buttons and the
// unlock popup's purchase.
#include <string>
#include <vector>

#include "TextView.h"

namespace game {
class TravelPadBuyTicketScript;
class TravelPadScript;
}  // namespace game

namespace trekvale {

// "open: Mombasa (intro ticket), Lisbon; need stars: New York (20 stars)".
std::string PadRows(const game::TravelPadScript& pad);
// "Lisbon: bus 00:00:30 for 20 coins; boat N/A; flight 00:01:30 for 60 coins".
std::string PanelLines(const game::TravelPadBuyTicketScript& panel);
// The travel screens' lines shown now.
std::vector<std::string> TravelScreenLines();
// The globe's line: its zoom, and the cities in view while it is still.
std::vector<std::string> GlobeLines();

void AddTravelDescribers(TextView& view);

}  // namespace trekvale
