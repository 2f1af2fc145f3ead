/*
 * Meets a friend walking in the city and sends him coins. Steps leaves early with a reason in
 * skipped_ when no friend can be met or there is nothing to send; otherwise it taps the walker's
 * picture, waits for the card, sends the slider's amount and reads the totals again. Card() gives
 * the popup only once it has loaded, so the steps after the wait work on filled-in data. sent_ and
 * friend_ feed Summary.
 */
#include "FriendRound.h"

#include <vector>

#include "FriendDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "game/city/WalkingPersonPinpointScript.h"
#include "game/city/WalkingPersonScript.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/FriendPopupScript.h"
#include "game/services/FacebookMethods.h"
#include "game/ui/SliderScript.h"

namespace trekvale {
namespace {

// The picture above a walker bound to a friend, up on screen.
engine::GameObject* FriendsPicture() {
  // The pin, its walker and the friend bound to the walker are all checked, as walkers without a
  // friend have pictures too.
  for (auto* pin : engine::FindObjectsOfType<game::WalkingPersonPinpointScript>())
    if (pin && Up(pin->gameObject()) && pin->Person && pin->Person->AssignedFacebook)
      return pin->gameObject();
  return nullptr;
}

game::FriendPopupScript* Card() {
  game::FriendPopupScript* popup = Shown<game::FriendPopupScript>();
  return popup && popup->Loaded ? popup : nullptr;
}

game::FriendPopupSendButton* SendButton() {
  game::FriendPopupScript* popup = Card();
  if (!popup) return nullptr;
  // Inactive buttons are included, so the result does not depend on the button being shown at that
  // moment.
  auto buttons = popup->gameObject()->GetComponentsInChildren<game::FriendPopupSendButton>(true);
  return buttons.empty() ? nullptr : buttons[0];
}

}  // namespace

std::string FriendRound::Summary() const {
  if (ok() && !skipped_.empty()) return "no coins sent (" + skipped_ + ")";
  if (ok()) return std::to_string(sent_) + " coins sent to " + friend_;
  if (failed()) return "no coins sent (" + why_ + ")";
  return "no coins sent";
}

engine::Routine FriendRound::Steps() {
  Step("finding a friend's walker");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and friends are met in the new city";
    Say("none: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night, and friends walk by day";
    Say("none: " + skipped_);
    co_return;
  }
  if (!game::FacebookMethods::ReadSessionOpen()) {
    skipped_ = "a guest has no friends of the social network to walk the city";
    Say("none: " + skipped_);
    co_return;
  }
  auto picture = [] { return FriendsPicture(); };
  // False means that no picture could be tapped in time, which is a reason to skip and not a
  // failure.
  if (!co_await TapOnceUp("a friend's walker", picture, kWalkerSeconds)) {
    skipped_ = "no friend walks here";
    Say("none: " + skipped_);
    co_return;
  }

  Step("reading the friend's card");
  auto up = [] { return Shown<game::FriendPopupScript>() != nullptr; };
  auto loaded = [] { return Card() != nullptr; };
  // The wait can also end because the popup went away, so the card is asked for again before it is
  // used.
  if (co_await engine::WithTimeout(ReadyOrGone(up, loaded), kReplySeconds) || !Card()) {
    // A popup still up means that its data did not arrive; otherwise it closed during the wait.
    Fail(up() ? "the card did not come" : "the friend popup closed");
    co_return;
  }
  for (const std::string& line : FriendScreenLines()) Say(line);
  friend_ = Card()->FriendName;
  Say("before: " + CoinsAndTickets());

  Step("sending the coins");
  // Sending needs a slider at 1 or more; a missing slider is treated like too few coins.
  if (!Card()->Slider || Card()->Slider->GetValue() < 1) {
    skipped_ = "he has too few coins to send any";
    Say("none: " + skipped_);
    co_await CloseAllPopups();
    co_return;
  }
  // Read before the click, so the amount told is the one chosen when the coins were sent.
  const int64_t amount = Card()->Slider->GetValue();
  // Held as a Ref and tested after the wait, because the popup can go while the reply is on its
  // way.
  engine::Ref<game::FriendPopupSendButton> send(SendButton());
  if (!send) {
    Fail("the popup has no send button");
    co_return;
  }
  send->Clicked();
  // Stops at a sent mark, at a button that is gone, or when clicked is no longer set, so a send
  // that ended without success does not use up the whole wait. The check below tells which it was.
  auto sent = [send] { return !send || send->Sent || !send->clicked; };
  co_await engine::WithTimeout(engine::WaitUntil(sent), kReplySeconds);
  if (!send || !send->Sent) {
    Fail("the coins did not go");
    co_return;
  }
  sent_ = amount;
  // The totals come back from the server after the send.
  auto refreshed = [] { return !game::CurrencyManager::Loading(); };
  // The round goes on even if the totals are still loading when time runs out, since the send
  // itself is already confirmed.
  co_await engine::WithTimeout(engine::WaitUntil(refreshed), kReplySeconds);
  Say("sent " + std::to_string(amount) + " coins to " + friend_ + "; after: " + CoinsAndTickets());

  Step("closing the friend popup");
  co_await CloseAllPopups();
}

}  // namespace trekvale
