/*
 * Plays one bus trip out of the first city through the game's own screens and reports how it went.
 * Steps is the script: it opens the travel pad, buys a bus ticket, waits or pays out its wait,
 * starts the departure, follows the globe and checks the arrival. The small finders at the top
 * look the live objects up anew at each use, because popups come and go between the steps. Results
 * gather in city_, route_, arrived_ and notTaken_, from which Summary makes one sentence.
 * WatchTravel hooks into the pending web call so that Steps can see the server's reply.
 */
#include "TripRound.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "FindPlace.h"
#include "Shown.h"
#include "TravelDescribers.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/DepartureReadyPopupScript.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/TransportationNetwork.h"
#include "game/travel/TransportationPoint.h"
#include "game/travel/TravelPadBuyTicketScript.h"
#include "game/travel/TravelPadScript.h"
#include "game/ui/BaseButton.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace trekvale {
namespace {

game::TravelPadScript* Pad() { return Shown<game::TravelPadScript>(); }

// The panel belongs to the pad, so a closed pad means no panel, whatever state the panel was in.
game::TravelPadBuyTicketScript* Panel() {
  game::TravelPadScript* pad = Pad();
  return pad && Up(pad->BuyTicketPopup) ? pad->BuyTicketPopup.get() : nullptr;
}

// The HUD ticket once a bought ticket is on it.
game::DepartureTicket* Ticket() {
  // A ticket id of 0 or below counts as no ticket, even when the HUD object and its TravelWay are
  // there.
  game::DepartureTicket* ticket = game::DepartureTicket::Instance();
  return ticket && ticket->TravelWay && ticket->TravelWay->TicketId > 0 ? ticket : nullptr;
}

game::GlobeTraveler* Traveler() {
  auto* traveler = engine::FindObjectOfType<game::GlobeTraveler>(true);
  return traveler && Up(traveler->gameObject()) ? traveler : nullptr;
}

bool AtNight() { return game::Player::Data().timeStatus == game::DayTime::Night; }

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

// The first open city a bus goes to, in the pad's order.
const game::TravelPadLocationScript* BusRow() {
  // Cities that take an intro ticket or still await early access are passed over, as are those a
  // bus does not reach. Null means the pad is gone or no row fits.
  game::TravelPadScript* pad = Pad();
  if (!pad) return nullptr;
  for (const auto& row : pad->OpenLocationObjects)
    if (row && row->Location.CanTravelTo && row->Location.CanTravelToBus() &&
        !row->Location.IntroTicket && !row->Location.EarlyAccessPending())
      return row.get();
  return nullptr;
}

// Makes the route's text from the network's selected path, for example "2 points (Rome, Lisbon),
// distance 12.500". A flight returns early with its one word; a missing network or path gives "0
// points (), distance 0.000".
std::string Route(const game::GlobeTraveler& trip) {
  if (trip.TravelType == game::GlobeTravelerTypes::Flight) return "flight";
  std::string s;
  int points = 0;
  if (trip.Network && trip.Network->SelectedPath)
    for (const auto& point : *trip.Network->SelectedPath) {
      if (!point) continue;
      // The count doubles as the separator's test: it is 0 at the first point, so no comma is put
      // before that one.
      s += (points++ ? ", " : "") + point->name();
    }
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.3f",
                trip.Network ? static_cast<double>(trip.Network->Distance) : 0.0);
  return std::to_string(points) + " points (" + s + "), distance " + distance;
}

}  // namespace

// The place must be shown and clickable as well as of the right type, so null also means that it
// exists but is locked.
engine::GameObject* TripRound::Place() {
  return FindPlace([](game::PinPointScript& place) {
    return place.PinpointType == game::PinPointTypes::TRAVEL_CENTER && place.IsShown() &&
           place.mayClick;
  });
}

std::string TripRound::Summary() const {
  // Comes before the plain ok() branch: a round that ended without a trip and without a failure
  // would otherwise read as a trip with empty names.
  if (ok() && !notTaken_.empty()) return "no trip (" + notTaken_ + ")";
  if (ok()) return "trip by bus to " + city_ + ", route " + route_ + ", arrived in " + arrived_;
  // city_ is set once a bus row is chosen, so an empty one means the round ended before that.
  std::string s = city_.empty() ? "no trip" : "trip to " + city_ + " not arrived";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

// Looks for the trip's request among the pending calls and wraps its callback, so that the reply
// is noted in reply_ and then passed on to the game. Takes the first match and leaves the rest.
// Steps stops calling this once asked_ is set; wrapping the same call again would nest the
// wrappers.
void TripRound::WatchTravel() {
  for (const auto& call : game::WwwManager::PendingCalls()) {
    if (!call || game::WwwManager::ScriptName(call->url) != game::GlobeTraveler::kTravelScript)
      continue;
    asked_ = true;
    // A JSON post answers through its JSON callback.
    if (call->jsonCallback) {
      // The old callback is moved into the wrapper before the wrapper takes its place, and it must
      // still be called: the game handles its own reply there. The reply pointer is copied in, so
      // the wrapper does not reach through this object.
      call->jsonCallback = [reply = reply_, original = std::move(call->jsonCallback)](
                               const std::optional<game::Json>& json) {
        std::optional<std::string> text;
        // Without JSON the text stays empty, yet storing it still marks the call as answered: the
        // outer optional says that a reply came, the inner one whether it had a body.
        if (json) text = json->dump();
        *reply = std::move(text);
        if (original) original(json);
      };
      return;
    }
    call->callback = [reply = reply_, original = std::move(call->callback)](
                         const std::optional<std::string>& text) {
      *reply = text;
      if (original) original(text);
    };
    return;
  }
}

// The round itself, as a coroutine. WithTimeout gives true when the time ran out, so a true result
// leads to the failure or the fallback. A failing step calls Fail and ends the routine, since the
// later steps build on what the earlier ones left on screen.
engine::Routine TripRound::Steps() {
  Step("opening the travel pad");
  co_await WaitCalm(PopupOrLoading, 0);
  // Having left the first city, or finding it night, is no failure: notTaken_ holds the reason and
  // the routine ends without Fail.
  if (game::Player::Data().currentCityId != kFromCity) {
    notTaken_ = "he has left Rome already, for " + CityName();
    Say("no trip: " + notTaken_);
    co_return;
  }
  if (AtNight()) {
    notTaken_ = "night in " + CityName() + ", and the trip is taken by day";
    Say("no trip: " + notTaken_);
    co_return;
  }
  // With a ticket already held, the later wait for a bought ticket would be met at once by the old
  // one.
  if (Ticket()) {
    Fail("a ticket is held already");
    co_return;
  }
  auto place = [] { return Place(); };
  // If there is no place at the start, the tap and its time limit are skipped and the pad is
  // opened directly.
  if (Place() &&
      !co_await engine::WithTimeout(TapWhenSeen("the travel place", place), kReachSeconds)) {
    Say("tapped the travel place");
  } else {
    // The first city keeps its travel place hidden until its onboarding
    // opens it (or it is out of reach); the round opens the pad as the
    // place does.
    game::PopupsManager* popups = game::PopupsManager::Instance();
    if (!popups) {
      Fail("no popups to open the pad with");
      co_return;
    }
    popups->ShowPopup(game::PinPointScript::kTravelPadPopup, false, false, false, false, true,
                      false);
    Say("the travel place is locked here; opened " +
        std::string(game::TravelPadScript::kPopupName) + " as its place does");
  }

  Step("reading the travel pad");
  auto up = [] { return Pad() != nullptr; };
  // Dereferences the pad without a test, so it relies on being asked only while up holds.
  auto ready = [] { return !Pad()->loading && !Pad()->OpenLocationObjects.empty(); };
  if (co_await engine::WithTimeout(ReadyOrGone(up, ready), kOpenSeconds)) {
    Fail(Pad() ? "the pad's rows did not come" : "the pad did not open");
    co_return;
  }
  // The wait can also end because the pad went away, which is not a timeout and needs its own
  // check before PadRows uses the pad.
  if (!Pad()) {
    Fail("the pad closed without its rows");
    co_return;
  }
  Say(std::string(game::TravelPadScript::kPopupName) + " shows " + PadRows(*Pad()));

  Step("opening a bus ticket's panel");
  const game::TravelPadLocationScript* row = BusRow();
  if (!row) {
    Fail("no open city on the pad is reached by bus");
    co_return;
  }
  // Name, wait and id are copied out now: the pad closes after the purchase, and the row should
  // not be relied on past that.
  city_ = row->Location.Name;
  const std::string busWait = row->Location.BusWaitText();
  const int64_t destination = row->Location.Id;
  // Finds the row again by its id at each look instead of keeping the pointer. It gives no button
  // once the panel is up, so a second tap is not aimed at a row behind it.
  auto buy = [destination]() -> engine::GameObject* {
    // Walks a copy of the rows, or an empty list when the pad has gone.
    for (const auto& row : Pad() ? Pad()->OpenLocationObjects
                                 : std::vector<engine::Ref<game::TravelPadLocationScript>>{})
      if (row && row->Location.Id == destination && Up(row->BuyButton) && !Panel())
        return row->BuyButton.get();
    return nullptr;
  };
  if (!co_await TapOnceUp("the row's buy button", buy, kOpenSeconds)) {
    Fail("the row of " + city_ + " shows no buy button");
    co_return;
  }
  auto panel = [] { return Panel() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(panel), kOpenSeconds)) {
    Fail("the ticket panel did not open");
    co_return;
  }
  Say("the ticket panel shows " + PanelLines(*Panel()));

  Step("buying the bus ticket");
  // Read before the buy tap, so the message after the purchase can show both balances.
  coinsBefore_ = game::CurrencyManager::Coins();
  auto bus = []() -> engine::GameObject* {
    game::TravelPadBuyTicketScript* p = Panel();
    // No button is given while a purchase is under way, which keeps a second tap from landing on
    // it.
    return p && !p->purchasing ? p->BusBuyButton.get() : nullptr;
  };
  if (!co_await TapOnceUp("the bus's buy button", bus, kOpenSeconds)) {
    Fail("the panel shows no bus buy button");
    co_return;
  }
  // The pad closes on the answer; the HUD ticket comes with the tickets
  // read again after it.
  auto closed = [] { return !Pad(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(closed), kOpenSeconds)) {
    Fail("the purchase was not answered, the panel still open");
    co_return;
  }
  auto bought = [] { return Ticket() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(bought), kOpenSeconds)) {
    Fail("the pad closed with no ticket on the HUD");
    co_return;
  }
  // A copy, so the figures reported stay those of the ticket as bought, whatever happens to the
  // HUD's own.
  const game::TravelWay way = *Ticket()->TravelWay;
  // This is what is left now, not the full wait: a 30 second wait with 2 seconds gone gives 28. A
  // departure already past gives 0 instead of a negative time.
  const double wait = std::max(0.0, (way.TimestampDate - game::DateTime::Now()).TotalSeconds());
  Say("bought a bus ticket to " + city_ + ", ticket " + std::to_string(way.TicketId) + "; coins " +
      std::to_string(coinsBefore_) + " -> " + std::to_string(game::CurrencyManager::Coins()) +
      "; it departs after the bus's wait, " + busWait);

  // A skip starts the trip itself.
  bool skipped = false;
  // A wait of up to kLongestWait is sat out; a longer one is skipped for tickets.
  if (wait <= kLongestWait) {
    Step("waiting out the ticket's wait");
    auto departs = [] { return Ticket() && Ticket()->TravelWay->IsReady(); };
    // The limit is the remaining wait plus some slack, so it grows with the ticket and does not
    // run out before the ticket can be ready.
    if (co_await engine::WithTimeout(engine::WaitUntil(departs), wait + kOpenSeconds)) {
      Fail("the ticket did not become ready");
      co_return;
    }
    Say("the wait is over: the HUD ticket is ready");
  } else {
    Step("skipping the ticket's wait");
    auto ticket = []() -> engine::GameObject* {
      game::DepartureTicket* t = Ticket();
      return t && t->TravelButton ? t->TravelButton->gameObject() : nullptr;
    };
    if (co_await engine::WithTimeout(TapWhenSeen("the HUD ticket", ticket), kReachSeconds)) {
      // Covered: the travel place's way to a held ticket.
      auto& open = game::PinPointScript::hooks().openHeldTicket;
      if (!open || !open()) {
        Fail("nothing opens the skip of the ticket's wait");
        co_return;
      }
    }
    auto prio = [] { return Shown<game::DeparturePurchasePrioScript>(); };
    // The popup may be up before its price is known; a price above 0 is taken as the sign that it
    // is filled in.
    auto priced = [&prio] { return prio() && prio()->ticketsPrice > 0; };
    if (co_await engine::WithTimeout(engine::WaitUntil(priced), kOpenSeconds)) {
      Fail("the skip popup did not show its price");
      co_return;
    }
    // Kept in a local because the message after the tap still needs it, when the popup may be
    // gone. The balance is checked first, so a skip he cannot pay for ends as a clear failure.
    const int64_t price = prio()->ticketsPrice;
    if (game::CurrencyManager::Tickets() < price) {
      Fail("skipping costs " + std::to_string(price) + " tickets, he has " +
           std::to_string(game::CurrencyManager::Tickets()));
      co_return;
    }
    auto skip = [&prio]() -> engine::GameObject* {
      game::DeparturePurchasePrioScript* p = prio();
      return p && !p->purchasing && p->Content
                 ? engine::GameObject::Find(game::DeparturePurchasePrioScript::kBuyObject)
                 : nullptr;
    };
    co_await TapWhenSeen("the skip button", skip);
    Say("skipped the wait for " + std::to_string(price) + " tickets");
    skipped = true;
  }

  Step("tapping the departure's travel button");
  auto readyPopup = [] { return Shown<game::DepartureReadyPopupScript>(); };
  // Nothing needs opening if the skip was bought, the departure popup is already up or the trip is
  // already under way.
  if (!skipped && !readyPopup() && !Traveler()) {
    // The travel place opens a held ticket's departure, and so does the
    // HUD ticket; in Rome the place is locked and other HUD buttons may
    // lie over the ticket, and then the departure is opened as the place
    // does.
    auto opener = []() -> engine::GameObject* {
      // Offers nothing while a popup is up. Otherwise the travel place is preferred, and the HUD
      // ticket stands in when there is no place to tap.
      if (!NoPopup()) return nullptr;
      if (engine::GameObject* place = Place()) return place;
      game::DepartureTicket* t = Ticket();
      return t && t->TravelButton ? t->TravelButton->gameObject() : nullptr;
    };
    // Noted before the tap, for the message: afterwards the place may no longer be found.
    const bool byPlace = Place() != nullptr;
    if (!co_await engine::WithTimeout(TapWhenSeen("the HUD ticket", opener), kReachSeconds)) {
      Say(byPlace ? "tapped the travel place" : "tapped the HUD ticket");
    } else if (auto& open = game::PinPointScript::hooks().openHeldTicket; open && open()) {
      Say("the HUD ticket is covered here; opened the departure as the travel place does");
    } else {
      Fail("nothing opens the departure of the ticket");
      co_return;
    }
  }
  // The button is withheld until the popup holds a ticket id above 0, so the tap is not spent on
  // an unfilled popup.
  auto travelNow = [&readyPopup]() -> engine::GameObject* {
    game::DepartureReadyPopupScript* p = readyPopup();
    return p && p->userTicketId > 0
               ? engine::GameObject::Find(game::DepartureReadyPopupScript::kTravelNowObject)
               : nullptr;
  };
  // Asked again, since the trip may have begun during the step above, and then there is no button
  // left to tap.
  if (!skipped && !Traveler()) {
    if (!co_await TapOnceUp("the travel button", travelNow, kOpenSeconds)) {
      Fail(readyPopup() ? "the departure popup shows no ticket"
                        : "the departure popup did not open");
      co_return;
    }
    Say("tapped " + std::string(game::DepartureReadyPopupScript::kPopupName) + "'s " +
        game::DepartureReadyPopupScript::kTravelNowObject);
  }

  Step("travelling over the globe");
  const double from = engine::Time::time();
  // One time budget covers the start, the reply and the arrival. If the start takes 10 seconds,
  // the waits after it share kTripSeconds less 10; it stops at 0 and does not go negative.
  auto left = [from] { return std::max(0.0, kTripSeconds - (engine::Time::time() - from)); };
  auto started = [] { return Traveler() && Traveler()->vehicle; };
  if (co_await engine::WithTimeout(engine::WaitUntil(started), left())) {
    Fail("the globe's trip did not start");
    co_return;
  }
  // Kept as text now, because the traveler and its network may be gone by the time Summary needs
  // the route.
  route_ = Route(*Traveler());
  Say("the globe's trip began: " + route_);
  auto forward = []() -> engine::GameObject* {
    game::GlobeTraveler* t = Traveler();
    return t && Up(t->FastForwardButton) ? t->FastForwardButton.get() : nullptr;
  };
  // The reply comes at the trip's end: its request is looked for from
  // here on.
  auto answered = [this] {
    if (!asked_) WatchTravel();
    return reply_->has_value();
  };
  // Gives the index of whichever ends first: 0 for the tap, 1 for the reply, 2 for the time limit.
  // On 1 nothing is said, as the reply is reported in the next step.
  const size_t first =
      co_await engine::WhenAny(TapWhenSeen("the fast-forward button", forward),
                               engine::WaitUntil(answered), engine::WaitForSeconds(kReachSeconds));
  if (first == 0)
    Say("fast-forwarded the trip");
  else if (first == 2)
    Say("the fast-forward button is out of reach; the trip goes at its own pace");

  Step("waiting for the travel reply");
  if (co_await engine::WithTimeout(engine::WaitUntil(answered), left())) {
    // asked_ tells the two failures apart: a request that was seen but not answered, or none seen
    // at all.
    Fail(asked_ ? "no reply to the trip" : "the trip sent no travel request");
    co_return;
  }
  // One dereference for the pointer, one for the outer optional, which answered has just shown to
  // be filled. The inner one may still be empty, and then "nothing" is logged.
  const std::optional<std::string>& text = **reply_;
  Say(std::string(game::GlobeTraveler::kTravelScript) + " answered " +
      (text ? game::WwwManager::LoggedBody(*text) : std::string("nothing")));

  Step("arriving in the new city");
  std::string why;
  // The reason comes back through why; left empty, it means that he arrived.
  co_await ArriveIn(city_, left(), why);
  if (!why.empty()) {
    Fail(why);
    co_return;
  }
  // Taken from the player's data and not from city_, so Summary shows where he really is beside
  // where the ticket was for.
  arrived_ = CityName();
  Say("arrived in " + arrived_ + " (city " + std::to_string(game::Player::Data().currentCityId) +
      "); coins " + std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
      std::to_string(game::CurrencyManager::Tickets()));
}

}  // namespace trekvale
