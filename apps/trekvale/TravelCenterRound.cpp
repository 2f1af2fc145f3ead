/*
 * Plays one train trip as a coroutine: Steps taps, waits for the game to show the result, and ends
 * with Fail at the first needed stage that does not come in time. The small helpers look up the
 * center, the train row, the popup and the globe's traveler anew on each call and give null while
 * these are not up, which lets them serve as wait conditions and as tap targets. Steps fills
 * notTaken_, city_ and arrived_ on its way, and Summary builds its sentence from them.
 */
#include "TravelCenterRound.h"

#include <algorithm>
#include <cmath>

#include "Shown.h"
#include "TravelCenterDescribers.h"
#include "TripRound.h"
#include "engine/Time.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/GlobeTraveler.h"
#include "game/travel/TravelCenter.h"
#include "game/travel/TravelCenterBillboards.h"
#include "game/travel/TravelCenterConfirmationPopupScript.h"
#include "game/travel/TravelCenterItem.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

bool AtNight() { return game::Player::Data().timeStatus == game::DayTime::Night; }

game::TravelCenter* Center() {
  game::TravelCenter* c = game::TravelCenter::Instance();
  return c && Up(c->gameObject()) ? c : nullptr;
}

game::TravelCenterBillboardScript* Trains() {
  game::TravelCenter* c = Center();
  return c ? c->trainTab.get() : nullptr;
}

// Every billboard has its rows: the bus billboard fills last.
bool Filled() {
  game::TravelCenter* c = Center();
  if (!c || !c->Rendered) return false;
  const std::pair<game::TravelCenterBillboardScript*, size_t> boards[] = {
      {c->flightTab.get(), c->travelWaysFlight.size()},
      {c->trainTab.get(), c->travelWaysTrain.size()},
      {c->boatTab.get(), c->travelWaysBoat.size()},
      {c->busTab.get(), c->travelWaysBus.size()}};
  // Row counts are compared with the travel ways of each kind, so a kind with no travel ways
  // passes with no rows, while a missing billboard keeps the answer false.
  for (const auto& [board, rows] : boards)
    if (!board || board->items.size() != rows) return false;
  return true;
}

// The first train to an open city.
game::TravelCenterItemScript* TrainRow() {
  game::TravelCenterBillboardScript* trains = Trains();
  if (!trains) return nullptr;
  // Rows with an UnlockPrice of 1 or more are passed over: their button unlocks the city for
  // tickets and would bring no ticket popup to go on with.
  for (const auto& row : trains->items)
    if (row && row->TravelWay && row->TravelWay->UnlockPrice < 1) return row.get();
  return nullptr;
}

// Null while the popup is still sliding, so a wait on this ends only when its buttons are at rest
// and a tap aimed at one will land.
game::TravelCenterConfirmationPopupScript* TicketPopup() {
  game::TravelCenter* c = Center();
  game::TravelCenterConfirmationPopupScript* p = c ? c->ConfirmationPopupScript.get() : nullptr;
  // Up once it has slid in.
  return p && Up(p->gameObject()) &&
                 std::abs(p->transform()->localPosition().y - game::TravelCenterSlide::kShownY) <
                     0.01f
             ? p
             : nullptr;
}

std::string Text(const engine::Ref<engine::TextLabel>& label) { return label ? label->text : ""; }

std::string PopupText(const game::TravelCenterConfirmationPopupScript& p) {
  std::string s = Text(p.TicketDestinationName) + ", " + Text(p.TicketCost) + " coins, energy " +
                  Text(p.TicketEnergy) + ", wait " + Text(p.TicketDeparture) + ", saving " +
                  Text(p.PopupTicketDiscount);
  if (Up(p.HasCardObject)) s += "; the card held";
  if (Up(p.BuyCardObject)) s += "; the card offered";
  return s;
}

game::GlobeTraveler* Traveler() {
  auto* t = engine::FindObjectOfType<game::GlobeTraveler>(true);
  return t && Up(t->gameObject()) ? t : nullptr;
}

}  // namespace

// Not taking a train for a told reason counts as ok(), so that case is tested before the arrival,
// which would otherwise be told with empty names. A round that did not end well names the city
// only if the buy button was reached.
std::string TravelCenterRound::Summary() const {
  if (ok() && !notTaken_.empty()) return "no train from the travel center (" + notTaken_ + ")";
  if (ok()) return "train from the travel center to " + city_ + ", arrived in " + arrived_;
  std::string s = city_.empty() ? "no train from the travel center" : "train to " + city_;
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine TravelCenterRound::Steps() {
  Step("opening the travel center");
  co_await WaitCalm(PopupOrLoading, 0);
  const int64_t here = game::Player::Data().currentCityId;
  game::TravelTicketsManager* tickets = game::TravelTicketsManager::Instance();
  // The three reasons are chosen below in the same order as they are tested here, so when several
  // hold the first is told: out of Washington at night, the city is the reason given.
  if (here != kFromCity || AtNight() || (tickets && tickets->ActiveTravelWay)) {
    notTaken_ = here != kFromCity ? "not in Washington, whose travel place opens it"
                : AtNight()       ? "night, and the travel place is open by day"
                                  : "a ticket is held already";
    Say("no train: " + notTaken_);
    co_return;
  }
  // Read before anything is bought, so the closing line can show what the whole trip cost.
  coinsBefore_ = game::CurrencyManager::Coins();
  auto place = [] { return TripRound::Place(); };
  // WithTimeout answers true when the time ran out, TapOnceUp further down answers true when the
  // tap was made; hence the opposite tests before each Fail.
  if (co_await engine::WithTimeout(TapWhenSeen("the travel place", place), kReachSeconds)) {
    Fail("the travel place is out of reach");
    co_return;
  }
  Say("tapped the travel place");
  if (co_await engine::WithTimeout(engine::WaitUntil(Filled), kOpenSeconds)) {
    Fail("the travel center did not fill its billboards");
    co_return;
  }
  // The screen's lines begin with its name, which is this round's too.
  for (const std::string& line : TravelCenterLines()) {
    // Say puts kPrefix before the line, so the name is cut off here to avoid telling it twice:
    // "Travel center: coins 1000" becomes "coins 1000", and "Travel center flights: none" loses
    // its first 14 characters and becomes "flights: none".
    const std::string shown = line.rfind(kPrefix, 0) == 0 ? line.substr(std::string(kPrefix).size())
                              : line.rfind("Travel center ", 0) == 0 ? line.substr(14)
                                                                     : line;
    Say("shows " + shown);
  }

  Step("showing the trains");
  // Gives no target while the billboards slide, so the tap waits until they stand still. The buy
  // button below waits in the same way for the slide this tap starts.
  auto tab = []() -> engine::GameObject* {
    game::TravelCenterBillboardScript* trains = Trains();
    return trains && !game::TravelCenterBillboardButtonScript::IsAnimating()
               ? trains->BillboardButton.get()
               : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the trains' tab", tab), kOpenSeconds)) {
    Fail("the trains' tab is out of reach");
    co_return;
  }
  Say("tapped the trains' tab");
  auto buy = []() -> engine::GameObject* {
    game::TravelCenterItemScript* row = TrainRow();
    return row && !game::TravelCenterBillboardButtonScript::IsAnimating()
               ? row->PurchaseButton.get()
               : nullptr;
  };
  if (!co_await TapOnceUp("the train's buy button", buy, kOpenSeconds)) {
    // The row is looked up again only to tell the two causes apart: a train is there but its
    // button could not be tapped, or no open city has one.
    Fail(TrainRow() ? "the train's buy button is out of reach" : "no train to an open city");
    co_return;
  }
  game::TravelCenterItemScript* row = TrainRow();
  // Shares ownership of the travel way, so its city name and waiting time stay readable later even
  // if the row lets go of it.
  std::shared_ptr<game::TravelWay> way = row->TravelWay;
  city_ = way->DestinationCityName;
  Say("tapped the buy button of the train to " + city_);
  if (co_await engine::WithTimeout(engine::WaitUntil(TicketPopup), kOpenSeconds)) {
    Fail("the ticket popup did not come");
    co_return;
  }
  Say("the ticket popup shows " + PopupText(*TicketPopup()));

  Step("buying the train ticket");
  auto yes = []() -> engine::GameObject* {
    game::TravelCenterConfirmationPopupScript* p = TicketPopup();
    engine::Transform* b =
        p ? p->transform()->Find(game::TravelCenterConfirmationPopupScript::kYesName) : nullptr;
    return b ? b->gameObject() : nullptr;
  };
  if (!co_await TapOnceUp("the ticket's yes button", yes, kReachSeconds)) {
    Fail("the ticket's yes button is out of reach");
    co_return;
  }
  bool watched = false;
  // Runs on each poll. WatchReply is tried until it succeeds, because the purchase may not be
  // posted yet right after the tap; from then on only the reply is looked at. The outer optional
  // of reply_ says that an answer came, whatever the inner one holds. If the time runs out,
  // watched tells which half was missing.
  auto answered = [this, &watched] {
    if (!watched) watched = WatchReply(game::TravelTicketsManager::kPurchaseScript, reply_);
    return reply_->has_value();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(answered), kOpenSeconds)) {
    Fail(watched ? "the purchase was not answered" : "the purchase was not posted");
    co_return;
  }
  Say(std::string(game::TravelTicketsManager::kPurchaseScript) + " answered " + Told(reply_));
  // The shorter wait is offered over the screen; the train is waited for.
  auto offer = [] { return Shown<game::DeparturePurchasePrioScript>() != nullptr; };
  // The offer is not required: if it does not come in time the round goes on to the gate without a
  // Fail. When it comes it is left up for kDwellSeconds and then closed, since it would cover the
  // row's button.
  if (!co_await engine::WithTimeout(engine::WaitUntil(offer), kOpenSeconds)) {
    co_await engine::WaitForSeconds(kDwellSeconds);
    if (game::PopupsManager* popups = game::PopupsManager::Existing()) popups->ClosePopup();
    Say("closed " + std::string(game::DeparturePurchasePrioScript::kPopupName));
  }

  Step("waiting for the gate");
  // Both the text and the button are needed, as the next step taps that button.
  auto gate = [&row]() -> bool {
    return row && row->DepartureTime &&
           row->DepartureTime->text == game::TravelCenterItemScript::kGoToGate &&
           Up(row->TravelNowButton);
  };
  // The boarding wait is capped and then given kOpenSeconds to spare: a 45 second wait allows 60
  // seconds, a 600 second one only 120 + 15 = 135, after which the round fails.
  const double wait = std::min<double>(way->WaitTimeSeconds, kLongestWait);
  if (co_await engine::WithTimeout(engine::WaitUntil(gate), wait + kOpenSeconds)) {
    Fail("the row did not say \"Go to gate\"");
    co_return;
  }
  Say("the row says \"" + std::string(game::TravelCenterItemScript::kGoToGate) + "\"; " +
      CoinsAndTickets());
  auto travel = [&row]() -> engine::GameObject* {
    return row ? row->TravelNowButton.get() : nullptr;
  };
  if (!co_await TapOnceUp("the travel-now button", travel, kReachSeconds)) {
    Fail("the travel-now button is out of reach");
    co_return;
  }
  Say("tapped the travel-now button");

  Step("travelling by train");
  const double from = engine::Time::time();
  // One allowance of kTripSeconds covers the start, the fast-forward and the arrival together. If
  // the trip took 20 seconds to start, 130 remain for the rest; it never goes below 0.
  auto left = [from] { return std::max(0.0, kTripSeconds - (engine::Time::time() - from)); };
  auto started = [] { return Traveler() && Traveler()->vehicle; };
  if (co_await engine::WithTimeout(engine::WaitUntil(started), left())) {
    Fail("the globe's trip did not start");
    co_return;
  }
  auto forward = []() -> engine::GameObject* {
    game::GlobeTraveler* t = Traveler();
    return t && Up(t->FastForwardButton) ? t->FastForwardButton.get() : nullptr;
  };
  // Fast-forwarding only shortens the trip, so a button that does not come is no failure and the
  // train is simply waited for.
  if (co_await TapOnceUp("the fast-forward button", forward, kReachSeconds))
    Say("fast-forwarded the train");
  std::string why;
  // ArriveIn reports through why: still empty afterwards means he arrived, otherwise it holds the
  // reason to fail with.
  co_await ArriveIn(city_, left(), why);
  if (!why.empty()) {
    Fail(why);
    co_return;
  }
  arrived_ = game::Player::Data().currentCityName.value_or("the city");
  Say("arrived in " + arrived_ + " (city " + std::to_string(game::Player::Data().currentCityId) +
      "); coins " + std::to_string(coinsBefore_) + " -> " +
      std::to_string(game::CurrencyManager::Coins()));
}

}  // namespace trekvale
