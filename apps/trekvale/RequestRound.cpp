/*
 * Plays one coin request from start to end: it opens the popup, waits for its lists, opens the
 * first request, sends the slider's maximum, confirms and waits for the answer. Steps leaves its
 * result in skipped_, or in asker_ and given_, and Summary words it. Popups can close during any
 * wait, so their state is looked up again or held in a Ref after each one.
 */
#include "RequestRound.h"

#include "AskForCoinsDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/AskForCoinsScript.h"
#include "game/passport/AskForCoinsSendScript.h"
#include "game/services/FacebookMethods.h"
#include "game/services/SettingsPopup.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SliderScript.h"
#include "game/ui/TextPopupScript.h"

namespace trekvale {
namespace {

// A popup that is up may not have its lists yet; its own Shown flag must be set too. Null covers
// both cases.
game::AskForCoinsScript* Lists() {
  game::AskForCoinsScript* popup = Shown<game::AskForCoinsScript>();
  return popup && popup->Shown ? popup : nullptr;
}

// The first request's cell.
game::AskForCoinsRequestItem* FirstRequest() {
  game::AskForCoinsScript* popup = Lists();
  if (!popup) return nullptr;
  for (auto* cell : popup->gameObject()->GetComponentsInChildren<game::AskForCoinsRequestItem>())
    if (cell->gameObject()->activeInHierarchy()) return cell;
  return nullptr;
}

std::string Totals() {
  return "coins " + std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
         std::to_string(game::CurrencyManager::Tickets());
}

}  // namespace

std::string RequestRound::Summary() const {
  // Doing nothing for a told reason also counts as ok(), so skipped_ is tested first; otherwise
  // the next line would report the initial -1 as coins given.
  if (ok() && !skipped_.empty()) return "no request answered (" + skipped_ + ")";
  if (ok()) return std::to_string(given_) + " coins given to " + asker_;
  if (failed()) return "no request answered (" + why_ + ")";
  return "no request answered";
}

engine::Routine RequestRound::Steps() {
  Step("opening the friends' coins");
  co_await WaitCalm(PopupOrLoading, 0);
  if (!game::FacebookMethods::ReadSessionOpen()) {
    skipped_ = "a guest has no social session, so no friend's request reaches him";
    Say("none: " + skipped_);
    co_return;
  }
  game::PopupsManager* popups = game::PopupsManager::Instance();
  // The settings' friends entry opens it by this name.
  popups->ShowPopup(game::SettingsPopup::kAskForCoinsPopup);
  auto up = [] { return Shown<game::AskForCoinsScript>() != nullptr; };
  auto listed = [] { return Lists() != nullptr; };
  // The wait ends in three ways: time runs out (true), the lists come, or the popup closes after
  // being seen. The last is no timeout, so Lists() is asked again.
  if (co_await engine::WithTimeout(ReadyOrGone(up, listed), kListSeconds) || !Lists()) {
    Fail(up() ? "the lists did not come" : "the popup closed");
    co_return;
  }
  for (const std::string& line : AskForCoinsScreenLines()) Say(line);
  if (!FirstRequest()) {
    skipped_ = "no friend has asked him for coins";
    Say("none: " + skipped_);
    co_await CloseAllPopups();
    co_return;
  }

  Step("opening the request");
  // The name is copied before the click, so that later lines do not depend on the cell still being
  // there.
  asker_ = FirstRequest()->request.FromName;
  FirstRequest()->Clicked();
  auto sendUp = [] { return Shown<game::AskForCoinsSendScript>() != nullptr; };
  // The timeout's result is not needed: the lookup below yields null if the popup never came.
  co_await engine::WithTimeout(engine::WaitUntil(sendUp), kReplySeconds);
  engine::Ref<game::AskForCoinsSendScript> send(Shown<game::AskForCoinsSendScript>());
  if (!send || !send->Slider) {
    Fail("the send popup did not open");
    co_return;
  }
  for (const std::string& line : AskForCoinsScreenLines()) Say(line);
  Say("before: " + Totals());

  Step("giving the coins");
  // Read once and kept, since the slider belongs to a popup that closes when the answer goes
  // through.
  const int64_t amount = send->Slider->MaxValue;
  send->Slider->SliderValue = amount;
  send->Send();
  auto asked = [] { return Shown<game::TextPopupScript>() != nullptr; };
  co_await engine::WithTimeout(engine::WaitUntil(asked), kReplySeconds);
  if (!asked()) {
    Fail("no confirmation came");
    co_return;
  }
  Say("confirming: " + game::TextPopupScript::Text());
  Shown<game::TextPopupScript>()->YesClicked();
  // The answer is settled when the popup is gone or has stopped answering. The Ref is captured by
  // value so that the test still works after the popup is destroyed.
  auto answered = [send] { return !send || !send->answering; };
  co_await engine::WithTimeout(engine::WaitUntil(answered), kReplySeconds);
  // The same popup still showing means that the coins were not sent, so given_ stays unset.
  if (send && Shown<game::AskForCoinsSendScript>() == send.get()) {
    Fail("the answer did not go");
    co_return;
  }
  given_ = amount;
  auto refreshed = [] { return !game::CurrencyManager::Loading(); };
  // Lets the currency reload finish so that "after" shows the new totals. Running out of time here
  // is no failure; the totals are then told as they stand.
  co_await engine::WithTimeout(engine::WaitUntil(refreshed), kReplySeconds);
  Say("gave " + std::to_string(amount) + " coins to " + asker_ + "; after: " + Totals());

  Step("closing the friends' coins");
  co_await CloseAllPopups();
}

}  // namespace trekvale
