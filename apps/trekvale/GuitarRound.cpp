/*
 * Drives the guitar popup from the city: Steps() taps its place, waits for it to load, claims a
 * full case, takes the video if one is offered, and closes the popup. The polling lambdas fetch
 * the popup anew through Guitar(), as it may go between frames. A missing guitar or a case still
 * filling is told without failing the round.
 */
#include "GuitarRound.h"

#include "Shown.h"
#include "game/city/PinPointScript.h"
#include "game/city/PinPointTypes.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/items/GuitarPopupScript.h"
#include "game/ui/FullScreenClaimController.h"

namespace trekvale {
namespace {

// Null until the popup has loaded as well as shown, so its buttons and time are read only after
// loading.
game::GuitarPopupScript* Guitar() {
  game::GuitarPopupScript* guitar = Shown<game::GuitarPopupScript>();
  return guitar && guitar->loaded ? guitar : nullptr;
}

}  // namespace

std::string GuitarRound::Summary() const {
  if (ok() && !skipped_.empty()) return "guitar not played (" + skipped_ + ")";
  if (ok()) return "guitar " + claimed_ + (video_.empty() ? "" : ", " + video_);
  std::string s = "guitar not claimed";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine GuitarRound::Steps() {
  Step("tapping the guitar's place");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night, and the guitar plays by day";
    Say("not played: " + skipped_);
    co_return;
  }
  auto place = [] { return CityPlace(game::PinPointTypes::GUITAR); };
  if (!co_await TapOnceUp("the guitar's place", place, kPlaceSeconds)) {
    skipped_ = "the city shows no guitar";
    Say("not played: " + skipped_);
    co_return;
  }
  Say("tapped the guitar's place; " + CoinsAndTickets());
  Step("reading the guitar");
  auto loaded = [] { return Guitar() != nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(loaded), kOpenSeconds)) {
    Fail("the guitar did not open");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  Say(std::string(game::GuitarPopupScript::kSceneName) + " shows " +
      (Up(Guitar()->ReadyButton.get()) ? "a full case"
                                       : "the wait " + Guitar()->getTimeLeftText()));
  const std::string before = CoinsAndTickets();
  if (!Up(Guitar()->ReadyButton.get())) {
    claimed_ = "not claimed: the case is ready in " + Guitar()->getTimeLeftText();
    Say(claimed_);
  } else {
    Step("claiming the case");
    auto ready = [] { return Guitar() ? Guitar()->ReadyButton.get() : nullptr; };
    co_await TapWhenSeen("the claim", ready);
    Say("tapped the claim; " + before);
    // Each tap on the reveal shows the next reward, then its summary closes it.
    auto revealed = [] {
      // This condition also acts: a poll that finds the overlay Ready() presses it on. It turns
      // true only when there is no overlay, claiming is cleared and the waiting button is up, so a
      // gap before the overlay comes is not taken for the end.
      auto* overlay = engine::FindObjectOfType<game::FullScreenClaimController>();
      if (overlay && overlay->Ready()) overlay->ClaimClick();
      return !overlay && Guitar() && !Guitar()->claiming && Up(Guitar()->WaitingButton.get());
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(revealed), kClaimSeconds)) {
      Fail("the claim was not revealed");
      co_return;
    }
    co_await engine::WaitForSeconds(kSettleSeconds);
    claimed_ = "claimed: " + before + " -> " + CoinsAndTickets();
    Say(claimed_ + "; the next case in " + Guitar()->getTimeLeftText());
  }

  // Reached after a claim and also with a case still filling; either way a wait may be running
  // that a video can shorten.
  if (Guitar() && Up(Guitar()->WaitingVideoButton.get())) {
    Step("watching the guitar's video");
    const float left = Guitar()->claimTimeLeft;
    auto video = [] { return Guitar() ? Guitar()->WaitingVideoButton.get() : nullptr; };
    co_await TapWhenSeen("the video button", video);
    // The wait also runs down by itself, so a drop of more than 600 s is asked for: from 7200 it
    // must fall below 6600, which 60 s of waiting cannot do.
    auto shortened = [left] { return Guitar() && Guitar()->claimTimeLeft < left - 600; };
    if (co_await engine::WithTimeout(engine::WaitUntil(shortened), kVideoSeconds)) {
      Fail("the video took no time off the wait");
      co_return;
    }
    // Adding 30 before dividing by 60 rounds to the nearest minute: 1795 s gives 1825 / 60 = 30,
    // where plain division would give 29.
    video_ = "a video took " +
             std::to_string(static_cast<int>((left - Guitar()->claimTimeLeft + 30) / 60)) +
             " minutes off";
    Say(video_ + "; the next case in " + Guitar()->getTimeLeftText());
  }
  Step("closing the guitar");
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the guitar did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  Say("totals " + CoinsAndTickets());
}

}  // namespace trekvale
