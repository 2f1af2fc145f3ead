/*
 * Puts the game's travel screens into words for the text view. Control tells what a tap on an
 * object does, Countdown replaces running digits with a fixed word, and TravelScreenLines and
 * GlobeLines build the header lines; AddTravelDescribers hands these four to the view. The
 * functions keep no state between calls: they look up the live game objects afresh and give
 * nothing back when their screen is not up. What would change by itself, such as the seconds of a
 * wait or a city's place on a turning globe, is kept out of the lines.
 */
#include "TravelDescribers.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/common/TravelWay.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/DepartureReadyPopupScript.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/GlobeLocationPinpointScript.h"
#include "game/travel/GlobeLocationPopupScript.h"
#include "game/travel/GlobeLocationScript.h"
#include "game/travel/GlobeRotator.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/GlobeZoomer.h"
#include "game/travel/TravelPadBuyTicketScript.h"
#include "game/travel/TravelPadModel.h"
#include "game/travel/TravelPadScript.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/BaseButton.h"

namespace trekvale {
namespace {

// Radians a second below which the globe counts as still.
constexpr float kStillSpin = 0.05f;

// A price below 1, negative ones included, reads as "free": 0 gives "free", 20 gives "20 coins".
std::string Price(int64_t price) { return price < 1 ? "free" : std::to_string(price) + " coins"; }

// Wait and price are ignored when the transport is not offered, so callers may pass whatever the
// location holds. A price of 0 makes the end read "for free".
std::string Offer(const char* transport, bool offered, int64_t wait, int64_t price) {
  if (!offered) return std::string(transport) + " " + game::TravelPadBuyTicketScript::kNotOffered;
  return std::string(transport) + " " + game::TravelPadLocationModel::WaitText(wait) + " for " +
         Price(price);
}

const char* TransportName(game::TransportationTypes type) {
  switch (type) {
    case game::TransportationTypes::FLIGHT:
      return "flight";
    case game::TransportationTypes::TRAIN:
      return "train";
    case game::TransportationTypes::BOAT:
      return "boat";
    case game::TransportationTypes::BUS:
      return "bus";
  }
  // Reached when the value matches none of the cases above; callers still get a printable word,
  // not a null pointer.
  return "?";
}

// The pad row a button lies in.
game::TravelPadLocationScript* Row(const engine::GameObject& go) {
  // The climb starts at the parent, so a row's own object is not taken as a button in itself. The
  // nearest row above wins.
  for (engine::Transform* t = go.transform()->parent(); t; t = t->parent())
    if (auto* row = t->gameObject()->GetComponent<game::TravelPadLocationScript>()) return row;
  return nullptr;
}

// A control of the travel screens: what a tap on it does.
std::optional<std::string> Control(const engine::GameObject& go) {
  // Lying in a row is not enough: the object must be that row's buy or unlock button. Anything
  // else in the row falls through to the checks below.
  if (game::TravelPadLocationScript* row = Row(go)) {
    if (row->BuyButton.get() == &go) return "ticket to " + row->Location.Name;
    if (row->UnlockButton.get() == &go)
      return "unlocks " + row->Location.Name + " for " + std::to_string(row->Location.UnlockPrice) +
             " tickets";
  }
  // The panel's buttons are told by comparing addresses with the object. Their texts come from
  // Offer, as in PanelLines, so a button and the panel's line agree on wait and price.
  if (auto* panel = Shown<game::TravelPadBuyTicketScript>()) {
    const game::TravelPadLocationModel& l = panel->Location;
    if (panel->BusBuyButton.get() == &go)
      return "buys " + Offer("bus", l.CanTravelToBus(), l.BusWait, l.BusPrice);
    if (panel->BoatBuyButton.get() == &go)
      return "buys " + Offer("boat", l.CanTravelToBoat(), l.BoatWait, l.BoatPrice);
    if (panel->FlightBuyButton.get() == &go)
      return "buys " + Offer("flight", l.CanTravelToFlight(), l.FlightWait, l.FlightPrice);
  }
  // The same button means two things: once the ticket is ready it opens the departure, before that
  // it leads to the skip.
  if (game::DepartureTicket* ticket = game::DepartureTicket::Instance();
      ticket && ticket->TravelWay && ticket->TravelButton &&
      ticket->TravelButton->gameObject() == &go)
    return std::string(ticket->TravelWay->IsReady() ? "opens the departure"
                                                    : "offers to skip the wait");
  if (go.GetComponent<game::TravelNowButton>()) return std::string("starts the trip");
  if (go.GetComponent<game::DeparturePurchasePrioButtonScript>())
    return std::string("skips the wait");
  if (auto* b = go.GetComponent<game::GlobeLocationUnlockButton>(); b && b->Popup)
    return "unlocks " + b->Popup->Location.Name + " for " +
           std::to_string(b->Popup->Location.UnlockPrice) + " tickets";
  if (auto* b = go.GetComponent<game::GlobeLocationTravelButton>(); b && b->Popup)
    return "travels now to " + b->Popup->Location.Name + " for " +
           std::to_string(b->Popup->Location.TravelNowPrice) + " coins";
  if (go.GetComponent<game::GlobeLocationPopupScript>()) return std::string("closes the panel");
  // withTickets picks both the verb and the currency: "unlocks Lisbon for 5 tickets" when set,
  // "travels now to Lisbon for 5 coins" when not.
  if (auto* b = go.GetComponent<game::UnlockCityButton>(); b && b->Unlock)
    return (b->Unlock->withTickets ? "unlocks " : "travels now to ") + b->Unlock->CityName +
           " for " + std::to_string(b->Unlock->cityPrice) +
           (b->Unlock->withTickets ? " tickets" : " coins");
  if (auto* trip = engine::FindObjectOfType<game::GlobeTraveler>(true);
      trip && trip->FastForwardButton.get() == &go)
    return std::string("fast-forwards the trip");
  // No travel control matched, so this describer has nothing to say about the object.
  return std::nullopt;
}

// The HUD ticket's countdown counts while it waits: the screen says so
// rather than each second.
std::optional<std::string> Countdown(const engine::TextLabel& label) {
  game::DepartureTicket* ticket = game::DepartureTicket::Instance();
  // A ready ticket has stopped waiting, so its labels are no longer replaced.
  if (!ticket || !ticket->Countdown || !ticket->TravelWay || ticket->TravelWay->IsReady())
    return std::nullopt;
  const game::DepartureTicketCountdownScript& c = *ticket->Countdown;
  if (c.CountDownHoursText.get() == &label || c.CountDownMinutesText.get() == &label ||
      c.CountDownSecondsText.get() == &label)
    return std::string("counting");
  return std::nullopt;
}

std::string Rounded(float v, int digits = 1) {
  std::ostringstream out;
  // Half of the last digit shown: 0.05 for one digit, 0.005 for two. Values nearer zero than this
  // would print as zero, and a negative one as "-0.0"; they are replaced with plain 0, so -0.04
  // gives "0.0" and the text does not flicker between the two.
  const float half = 0.5f * std::pow(10.0f, static_cast<float>(-digits));
  out << std::fixed << std::setprecision(digits) << (std::abs(v) < half ? 0.0f : v);
  return out.str();
}

}  // namespace

std::vector<std::string> GlobeLines() {
  std::vector<std::string> lines;
  game::GlobeScript* globe = engine::FindObjectOfType<game::GlobeScript>();
  if (!globe || !globe->Loaded || !Up(globe->gameObject())) return lines;
  // The display takes no taps; its own lines tell it.
  if (game::GlobeScript::MONITOR) return lines;
  // While the trip over the globe is up, the globe's own line is dropped.
  if (globe->Traveler && Up(globe->Traveler->gameObject())) return lines;
  // Without a zoomer the zoom is told as 1.0.
  std::string line = "Globe: zoom " + Rounded(globe->Zoomer ? globe->Zoomer->CurrentZoom : 1);
  // Three things count as turning: the zoomer's animation, a rotator's animation, and a body still
  // spinning faster than kStillSpin after the animation has ended.
  bool turning = globe->Zoomer && globe->Zoomer->IsAnimating;
  for (auto* rotator : engine::FindObjectsOfType<game::GlobeRotator>()) {
    if (rotator->IsAnimating) turning = true;
    if (rotator->r && glm::length(rotator->r->angularVelocity()) > kStillSpin) turning = true;
  }
  // Cities move while it turns: where to tap them is told once it is still.
  if (turning) {
    lines.push_back(line + "; turning");
    return lines;
  }
  std::string seen;
  engine::Camera* eye = globe->perspectiveCamera.get();
  for (const auto& anchor : globe->GlobeLocations) {
    // Without a camera no marker has a screen point, so the list stays empty and the line ends in
    // "none".
    if (!anchor || !anchor->Location || !anchor->Pinpoint || !eye) continue;
    engine::GameObject* marker = anchor->Pinpoint->gameObject();
    if (!Up(marker)) continue;
    const engine::Vector3 at = eye->WorldToScreenPoint(marker->transform()->position());
    // Only the globe's near side faces the player.
    if (marker->transform()->position().z > 0 || at.z <= 0) continue;
    // The camera gives screen points but taps are given in world ones, so the point is converted;
    // a marker that has no world point is left out.
    const std::optional<engine::Vector2> world = TextView::ScreenToWorld({at.x, at.y});
    if (!world) continue;
    // The separator goes before a name once something is in the list, giving "Rome (here) at 0.12
    // 1.50, Lisbon at -0.80 1.75".
    seen += (seen.empty() ? "" : ", ") + anchor->Location->Name;
    if (anchor->Location->Id == globe->currentLocationId) seen += " (here)";
    // Markers are small on the screen: their points are told finely.
    seen += " at " + Rounded(world->x, 2) + " " + Rounded(world->y, 2);
  }
  lines.push_back(line + "; cities in view (tap X Y): " + (seen.empty() ? "none" : seen));
  return lines;
}

// Sorts the model's cities into two lists, keeping the model's order in both. Without a model both
// read "none".
std::string PadRows(const game::TravelPadScript& pad) {
  std::string open;
  std::string closed;
  if (pad.Model)
    for (const game::TravelPadLocationModel& l : pad.Model->Locations) {
      // A reference to the list this city belongs in, so the lines below append to the right one
      // without repeating themselves.
      std::string& list = l.CanTravelTo ? open : closed;
      list += (list.empty() ? "" : ", ") + l.Name;
      if (l.IntroTicket) list += " (intro ticket)";
      if (!l.CanTravelTo) list += " (" + std::to_string(l.StarsRequired) + " stars)";
    }
  return "open: " + (open.empty() ? std::string("none") : open) +
         "; need stars: " + (closed.empty() ? std::string("none") : closed);
}

// Names the three transports whether offered or not, so the line keeps its shape from city to
// city.
std::string PanelLines(const game::TravelPadBuyTicketScript& panel) {
  const game::TravelPadLocationModel& l = panel.Location;
  return l.Name + ": " + Offer("bus", l.CanTravelToBus(), l.BusWait, l.BusPrice) + "; " +
         Offer("boat", l.CanTravelToBoat(), l.BoatWait, l.BoatPrice) + "; " +
         Offer("flight", l.CanTravelToFlight(), l.FlightWait, l.FlightPrice);
}

std::vector<std::string> TravelScreenLines() {
  std::vector<std::string> lines;
  if (game::TravelPadScript* pad = Shown<game::TravelPadScript>()) {
    // The model is tested here because the other branch reads its stars; PadRows alone would
    // accept a missing one.
    if (pad->loading || !pad->Model)
      lines.push_back("Travel pad: loading");
    else
      lines.push_back("Travel pad: stars " + std::to_string(pad->Model->UserStars) + "; " +
                      PadRows(*pad));
    // Sits inside the pad's branch: the ticket panel is told only while the pad itself is shown.
    if (pad->BuyTicketPopup && Up(pad->BuyTicketPopup->gameObject()))
      lines.push_back("Ticket panel: " + PanelLines(*pad->BuyTicketPopup));
  }
  // Told by the wait it was bought with, not its running countdown: the
  // screen stays still while it counts.
  if (game::DepartureTicket* ticket = game::DepartureTicket::Instance();
      ticket && ticket->TravelWay && ticket->TravelWay->TicketId > 0 && Up(ticket->gameObject()))
    lines.push_back(std::string("Ticket: ") + TransportName(ticket->TravelWay->TransportationType) +
                    " to " + ticket->TravelWay->DestinationCityName + ", " +
                    (ticket->TravelWay->IsReady() ? "ready" : "waiting"));
  return lines;
}

// Control goes in as the describer of tapped objects, the two line builders as headers with the
// travel screens before the globe, and Countdown as the relabeler of text labels.
void AddTravelDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(TravelScreenLines);
  view.AddHeader(GlobeLines);
  view.AddRelabeler(Countdown);
}

}  // namespace trekvale
