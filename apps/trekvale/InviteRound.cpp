/*
 * Opens the invite popup, claims the tickets if a reward is shown, and compares the totals before
 * and after. Steps runs this as one coroutine with time limits and leaves its result in skipped_
 * or told_, from which Summary builds its sentence. Finding no reward is a good end, not a
 * failure, as long as the popup closes again.
 */
#include "InviteRound.h"

#include <string>

#include "InviteDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/city/CityMenuItem.h"
#include "game/city/InviteFriendsCityMenuItem.h"
#include "game/economy/CurrencyManager.h"
#include "game/passport/InviteFriendsForTicketsController.h"
#include "game/ui/PopupsManager.h"

namespace trekvale {
namespace {

game::InviteFriendsForTicketsController* Popup() {
  return Shown<game::InviteFriendsForTicketsController>();
}

// The entry must exist, carry a CityMenuItem, not be marked hidden and be up. Otherwise the result
// is null, and Steps opens the popup through the PopupsManager.
engine::GameObject* MenuEntry() {
  engine::GameObject* entry =
      engine::GameObject::Find(game::InviteFriendsCityMenuItem::kObjectName);
  auto* item = entry ? entry->GetComponent<game::CityMenuItem>() : nullptr;
  return item && !item->hidden && Up(entry) ? entry : nullptr;
}

std::string Totals() {
  return "coins " + std::to_string(game::CurrencyManager::Coins()) + ", tickets " +
         std::to_string(game::CurrencyManager::Tickets());
}

}  // namespace

std::string InviteRound::Summary() const {
  if (ok() && !skipped_.empty()) return "invitation tickets not claimed (" + skipped_ + ")";
  if (ok()) return "invitation tickets claimed, " + told_;
  std::string s = "invitation tickets not claimed";
  if (failed()) s += " (" + Why() + ")";
  return s;
}

engine::Routine InviteRound::Steps() {
  Step("opening the invitations");
  co_await WaitCalm(PopupOrLoading, 0);
  // If there is neither an entry nor a manager, nothing is opened and the wait below runs out into
  // its failure.
  if (engine::GameObject* entry = MenuEntry()) {
    co_await TapWhenSeen("the menu's invite entry", entry);
    Say("tapped the menu's invite entry");
  } else if (game::PopupsManager* popups = game::PopupsManager::Instance()) {
    popups->ShowPopup(game::InviteFriendsCityMenuItem::kPopupName);
    Say("opened the invitations as the menu's entry does (the menu keeps it hidden)");
  }
  auto answered = [] {
    auto* p = Popup();
    return p && (Up(p->RewardView) || Up(p->InviteFriendsStartView));
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(answered), kOpenSeconds)) {
    Fail("the invitations did not open");
    co_return;
  }
  const std::vector<std::string> head = InviteScreenLines();
  if (!head.empty()) Say("shows " + head.front());

  // Nothing is awaited since the popup was found, so Popup() is used without a null test; a
  // co_await put in between would call for one.
  if (!Up(Popup()->RewardView)) {
    skipped_ = "no accepted invitation waits";
    Say("not claimed: " + skipped_);
    if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) Fail("it did not close");
    co_return;
  }

  Step("claiming");
  // The totals and the ticket count are taken before the tap: the claim closes the popup, and
  // RewardView can no longer be read after that.
  const std::string before = Totals();
  const int tickets = Popup()->RewardView->TotalTickets;
  auto claim = []() -> engine::GameObject* {
    auto* p = Popup();
    auto* c =
        p ? p->RewardView->gameObject()->GetComponentInChildren<game::InviteFriendsClaimRewards>()
          : nullptr;
    return c && !c->ClickDisabled ? c->gameObject() : nullptr;
  };
  co_await TapWhenSeen("the claim button", claim);
  auto gone = [] { return Popup() == nullptr; };
  if (co_await engine::WithTimeout(engine::WaitUntil(gone), kOpenSeconds)) {
    Fail("the claim did not close the invitations");
    co_return;
  }
  // The tickets fly to the HUD; the totals are read once they have landed.
  co_await engine::WaitForSeconds(kSettleSeconds);
  co_await WaitCalm(PopupOrLoading, 0);
  // With 5 tickets claimed this reads "5 tickets, coins 100, tickets 2 -> coins 100, tickets 7".
  told_ = std::to_string(tickets) + " tickets, " + before + " -> " + Totals();
  Say("claimed " + told_);
}

}  // namespace trekvale
