/*
 * Plays one night in the hotel's one-star room and then one on the street, as a single coroutine
 * that taps, waits with a time limit and reports. Steps leaves its outcome in skipped_,
 * streetToday_ and robbery_, which Summary turns into one sentence. The hotel comes first, and a
 * failure there ends the round before the street is tried. What the popups show is read back
 * through HotelScreenLines, so the reports use the text view's wording.
 */
#include "HotelRound.h"

#include "HotelDescribers.h"
#include "Shown.h"
#include "game/activities/HotelPopUpController.h"
#include "game/activities/RobbedPopupScript.h"
#include "game/activities/SleepOnStreetController.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"

namespace trekvale {
namespace {

std::string Totals() {
  return "coins " + std::to_string(game::CurrencyManager::Coins()) + ", energy " +
         std::to_string(game::CurrencyManager::Energy());
}

// The header line of the screen that starts with `what`.
std::string LineOf(const std::string& what) {
  for (const std::string& line : HotelScreenLines())
    if (line.rfind(what, 0) == 0) return line.substr(what.size());
  return "";
}

// Null means closed or still loading alike. That suits waiting for the popup to open, but not
// waiting for it to close, where Shown is asked instead.
game::HotelPopUpController* Hotel() {
  game::HotelPopUpController* hotel = Shown<game::HotelPopUpController>();
  return hotel && Up(hotel->Content) ? hotel : nullptr;
}

game::SleepOnStreetController* Street() {
  game::SleepOnStreetController* street = Shown<game::SleepOnStreetController>();
  return street && Up(street->Content) ? street : nullptr;
}

}  // namespace

std::string HotelRound::Summary() const {
  // skipped_ has to be tested before the plain ok() case, since a round that ends by day is ok()
  // too and would otherwise be told as two nights slept.
  if (ok() && !skipped_.empty()) return "slept nowhere (" + skipped_ + ")";
  if (ok() && streetToday_)
    return "slept in the one-star room, not on the street (its night of the day was had)";
  if (ok()) return "slept in the one-star room and on the street, " + robbery_;
  std::string s = "nights not slept";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine HotelRound::Steps() {
  Step("tapping the hotel's place");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().timeStatus != game::DayTime::Night) {
    skipped_ = "day, and the hotel and the street open at night";
    Say("none slept: " + skipped_);
    co_return;
  }
  auto hotelPlace = [] { return CityPlace(game::PinPointTypes::HOTEL); };
  if (!co_await TapOnceUp("the hotel's place", hotelPlace, kPlaceSeconds)) {
    Fail("the city shows no hotel");
    co_return;
  }
  Say("tapped the hotel's place; " + Totals());

  Step("reading the hotel");
  auto hotelUp = [] { return Hotel() != nullptr; };
  // A true result means that the time ran out, so the branch is the failure.
  if (co_await engine::WithTimeout(engine::WaitUntil(hotelUp), kOpenSeconds)) {
    Fail("the hotel did not open");
    co_return;
  }
  Say(std::string(game::HotelPopUpController::kPopupName) + " shows " + LineOf("Hotel: "));

  Step("sleeping in the one-star room");
  auto oneStar = []() -> engine::GameObject* {
    game::HotelPopUpController* hotel = Hotel();
    if (!hotel) return nullptr;
    for (auto* b : hotel->gameObject()->GetComponentsInChildren<game::SleepInHotelButton>(false))
      if (b->SleepType == game::SleepTypes::Hotel1Star) return b->gameObject();
    return nullptr;
  };
  co_await TapWhenSeen("the one-star room", oneStar);
  // Waiting for the currency to finish loading as well keeps the totals told below from being read
  // in the middle of an update.
  auto hotelDone = [] {
    return !Shown<game::HotelPopUpController>() && !game::CurrencyManager::Loading();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(hotelDone), kSleepSeconds)) {
    // A popup that is still open and not sleeping has turned the night down; any other state at
    // the time limit counts as no answer.
    Fail(Hotel() && !Hotel()->sleeping ? "the hotel refused the night" : "the night got no answer");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  Say("slept in the one-star room; " + Totals());

  Step("tapping the street's place");
  auto streetPlace = [] { return CityPlace(game::PinPointTypes::SLEEP_ON_STREET); };
  if (!co_await TapOnceUp("the street's place", streetPlace, kPlaceSeconds)) {
    Fail("the city shows no street to sleep on");
    co_return;
  }
  auto streetUp = [] { return Street() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(streetUp), kOpenSeconds)) {
    Fail("the street did not open");
    co_return;
  }
  Say(std::string(game::SleepOnStreetController::kPopupName) + " shows " + LineOf("Street: "));

  Step("sleeping on the street");
  // Asked before the tap, because the popup may be gone afterwards. Nothing is awaited since
  // Street() was found, so it is used here without a null test.
  const bool video = Street()->WillPlayVideo();
  auto sleep = []() -> engine::GameObject* {
    game::SleepOnStreetController* street = Street();
    return street && street->SleepButton ? street->SleepButton.get() : nullptr;
  };
  co_await TapWhenSeen("the street's sleep", sleep);
  Say(video ? "tapped sleep; its video plays first" : "tapped sleep");
  auto streetDone = [] { return !Shown<game::SleepOnStreetController>(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(streetDone), kSleepSeconds)) {
    if (Street() && Street()->sleptToday) {
      // The street gives a night once a game day: a run on the same day
      // is told so, and goes on.
      streetToday_ = true;
      Say("the street refused: he has slept there today already");
      co_await CloseAllPopups();
      co_return;
    }
    Fail(Street() && !Street()->sleeping ? "the street refused the night"
                                         : "the night got no answer");
    co_return;
  }

  Step("reading the robbery");
  auto robbed = [] { return Shown<game::RobbedPopupScript>() != nullptr; };
  // The result is dropped on purpose: no robbery within the time is a normal night, and robbery_
  // keeps its "not robbed".
  co_await engine::WithTimeout(engine::WaitUntil(robbed), kRobberyComesSeconds);
  if (robbed()) {
    auto told = [] {
      auto* popup = Shown<game::RobbedPopupScript>();
      return popup && Up(popup->Content);
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(told), kRobberySeconds)) {
      Fail("the robbery did not tell what happened");
      co_return;
    }
    // Read before the popups are closed, as the line exists only while the robbery popup is shown.
    robbery_ = LineOf("Robbed: ");
    Say("the robbery: " + robbery_);
    co_await CloseAllPopups();
  }
  co_await WaitCalm(PopupOrLoading, 1);
  Say("slept on the street, " + robbery_ + "; " + Totals());
}

}  // namespace trekvale
