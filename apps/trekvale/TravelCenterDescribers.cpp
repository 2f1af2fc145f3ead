// What the travel center adds to the text view: a line per billboard with
// its rows (city, price, and the wait, "Boarding", "Canceled" with "N/A",
// the held ticket's countdown or "Go to gate"), which billboard is in
// front, and what its tabs, row buttons, info, early-access and close
// buttons do.
#include "TravelCenterDescribers.h"

#include <cmath>
#include <string>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/events/ShowEarlyAccessButton.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterBillboards.h"
#include "game/travel/TravelCenterItem.h"
#include "game/travel/TravelTicketsManager.h"

namespace trekvale {
namespace {

// Pairs a billboard's name on the screen with its script. The pointer is borrowed and may be null:
// CenterLines skips such an entry, and Control compares it with a pointer already known not to be
// null before reading its items.
struct Billboard {
  const char* name;
  game::TravelCenterBillboardScript* tab;
};

// The order here is the order of the billboards' lines on the screen.
std::vector<Billboard> Billboards(const game::TravelCenter& center) {
  return {{"flights", center.flightTab.get()},
          {"trains", center.trainTab.get()},
          {"ferries", center.boatTab.get()},
          {"buses", center.busTab.get()}};
}

// The held ticket's row counts down while it waits: the screen says so
// rather than each second.
bool Counting(const game::TravelCenterItemScript& row) {
  game::TravelTicketsManager* tickets = game::TravelTicketsManager::Instance();
  // All of it must hold: the row was bought, a ticket is held, and that ticket is not ready yet.
  // Once it is ready the row's own label text shows again, so the screen changes when the wait
  // ends and not during it.
  return row.purchased && tickets && tickets->ActiveTravelWay &&
         !tickets->ActiveTravelWay->IsReady();
}

// The unit follows UnlockPrice: a cost label of "250" reads "250 coins" when UnlockPrice is 0 and
// "250 tickets (locked)" when it is 1 or more. A cost of kNotAvailable stands bare, as a unit
// after it would make no sense. A row with no travel way yet reads "?".
std::string RowText(const game::TravelCenterItemScript& row) {
  if (!row.TravelWay) return "?";
  const std::string cost = row.Cost ? row.Cost->text : std::string();
  std::string price = cost;
  if (cost != game::TravelCenterItemScript::kNotAvailable)
    price += row.TravelWay->UnlockPrice >= 1 ? " tickets (locked)" : " coins";
  const std::string when =
      Counting(row) ? "counting" : (row.DepartureTime ? row.DepartureTime->text : std::string());
  return row.TravelWay->DestinationCityName + " " + when + ", " + price;
}

// The climb starts at the parent, so a row is found for what lies inside it at whatever depth, but
// not for the row's own object. The nearest row wins; null means the object is in none.
game::TravelCenterItemScript* RowOf(const engine::GameObject& go) {
  for (engine::Transform* t = go.transform()->parent(); t; t = t->parent())
    if (auto* row = t->gameObject()->GetComponent<game::TravelCenterItemScript>()) return row;
  return nullptr;
}

std::vector<std::string> CenterLines() {
  game::TravelCenter* center = Shown<game::TravelCenter>();
  if (!center) return {};
  if (!center->Rendered) return {"Travel center: no destinations"};
  std::vector<std::string> lines;
  std::string front;
  const float containerX =
      center->Billboards ? center->Billboards->transform()->localPosition().x : 0;
  for (const Billboard& b : Billboards(*center)) {
    if (!b.tab) continue;
    // A tab's place and the container's offset add up to where the tab stands now: a tab at 800 is
    // in front once the container is at -800. The half-unit tolerance absorbs float error, and
    // while a slide is between tabs no name may match, which leaves "in front" out.
    if (std::abs(b.tab->transform()->localPosition().x + containerX) < 0.5f) front = b.name;
    std::string rows;
    for (const auto& row : b.tab->items)
      if (row) rows += (rows.empty() ? "" : "; ") + RowText(*row);
    lines.push_back(std::string("Travel center ") + b.name + ": " +
                    (rows.empty() ? std::string("none") : rows));
  }
  // This line goes first on the screen but is made last, because the loop above is what finds the
  // billboard in front.
  lines.insert(lines.begin(), "Travel center: coins " + std::to_string(center->SeenCoins) +
                                  (front.empty() ? "" : "; in front: " + front));
  return lines;
}

std::optional<std::string> Control(const engine::GameObject& go) {
  game::TravelCenter* center = Shown<game::TravelCenter>();
  if (!center) return std::nullopt;
  if (auto* tab = go.GetComponent<game::TravelCenterBillboardButtonScript>(); tab && tab->Billboard)
    for (const Billboard& b : Billboards(*center))
      if (b.tab == tab->Billboard.get())
        return "shows the " + std::string(b.name) + " (" + std::to_string(b.tab->items.size()) +
               (b.tab->items.size() == 1 ? " destination)" : " destinations)");
  // The row's buttons are told apart by address. Anything else inside a row falls through to the
  // tests below.
  if (game::TravelCenterItemScript* row = RowOf(go); row && row->TravelWay) {
    const game::TravelWay& way = *row->TravelWay;
    // A locked city's button spends UnlockPrice in tickets, an open city's spends DiscountedPrice
    // in coins, so the phrase must branch just as RowText does.
    if (row->PurchaseButton.get() == &go)
      return way.UnlockPrice >= 1 ? "unlocks " + way.DestinationCityName + " for " +
                                        std::to_string(way.UnlockPrice) + " tickets"
                                  : "buys the ticket to " + way.DestinationCityName + " for " +
                                        std::to_string(way.DiscountedPrice) + " coins";
    if (row->PurchasePrioButton.get() == &go) return std::string("offers to skip the wait");
    if (row->TravelNowButton.get() == &go) return "starts the trip to " + way.DestinationCityName;
  }
  if (go.GetComponent<game::TravelCenterShowInfoButton>())
    return std::string("shows how the travel center works");
  if (auto* early = go.GetComponent<game::ShowEarlyAccessButton>())
    return "shows the early access of city " + early->LocationId;
  if (go.name() == "CloseButton" && go.transform()->parent() == center->transform())
    return std::string("closes the travel center");
  return std::nullopt;
}

// Replaces only the departure label of the row that is counting; other labels in that row, and
// labels outside rows, keep their text. Without it the label would change as it counts, and
// Refresh, which prints on each change of text, would print the whole screen again each time.
std::optional<std::string> Countdown(const engine::TextLabel& label) {
  for (engine::Transform* t = label.transform()->parent(); t; t = t->parent())
    if (auto* row = t->gameObject()->GetComponent<game::TravelCenterItemScript>())
      return row->DepartureTime.get() == &label && Counting(*row)
                 ? std::optional<std::string>("counting")
                 : std::nullopt;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> TravelCenterLines() { return CenterLines(); }

void AddTravelCenterDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(CenterLines);
  view.AddRelabeler(Countdown);
}

}  // namespace trekvale
