/*
 * Opens the backpack from the city menu, reads its four tabs one after another and closes it
 * again, in a coroutine that ends early on a failure or a told skip. It reads through
 * BackpackLines, so its lines match the text view's. The counts in tabs_ and tiles_ and the reason
 * in skipped_ are gathered on the way for Summary.
 */
#include "BackpackRound.h"

#include <vector>

#include "BackpackDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "game/city/PopUpScript.h"
#include "game/common/Player.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackMenu.h"

namespace trekvale {
namespace {

// Looked up anew at each call, since the backpack can close during a wait.
game::BackpackController* Pack() {
  game::BackpackController* pack = game::BackpackController::Instance();
  return pack && Up(pack->gameObject()) && !pack->isClosing ? pack : nullptr;
}

}  // namespace

std::string BackpackRound::Summary() const {
  // Must come before the plain ok() case, or a skipped round would be told as a backpack read.
  if (ok() && !skipped_.empty()) return "backpack not read (" + skipped_ + ")";
  if (ok())
    return "backpack read, " + std::to_string(tabs_) + " tabs, " + std::to_string(tiles_) +
           " tiles";
  if (failed()) return "backpack not read (" + why_ + ")";
  return "backpack not read";
}

engine::Routine BackpackRound::Steps() {
  Step("tapping the backpack button");
  co_await WaitCalm(PopupOrLoading, 0);
  // In the start city a new player's menu is the guide's until his trip.
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the backpack is read in the new city";
    Say("not read: " + skipped_);
    co_return;
  }
  engine::GameObject* found = engine::GameObject::Find(kButtonObject);
  engine::Ref<game::PopUpScript> opener(found ? found->GetComponent<game::PopUpScript>() : nullptr);
  if (!opener) {
    Fail("the city menu has no backpack button");
    co_return;
  }
  auto button = [] { return engine::GameObject::Find(kButtonObject); };
  if (co_await TapOnceUp("the backpack button", button, kOpenSeconds)) {
    Say("tapped the city menu's backpack button");
  } else if (opener) {
    // A player without a bag yet does not see the button.
    opener->Clicked();
    Say("the backpack button is hidden here; opened the backpack as its button does");
  }

  for (size_t tab = 0; tab < 4; ++tab) {
    Step("reading tab " + std::to_string(tab + 1));
    auto up = [] { return Pack() != nullptr; };
    auto laid = [] { return Pack() && !Pack()->loadingItems && Up(Pack()->Masker); };
    // Gives the opening or the last tab's click time to take effect before readiness is tested.
    co_await engine::WaitForSeconds(kDwellSeconds);
    if (co_await engine::WithTimeout(ReadyOrGone(up, laid), kOpenSeconds)) {
      Fail(up() ? "the tiles did not come" : "the backpack did not open");
      co_return;
    }
    game::BackpackController* pack = Pack();
    if (!pack || !pack->Menu || pack->Menu->MenuTabs.size() <= tab) {
      Fail("the backpack closed or has no tab bar");
      co_return;
    }
    // The fill once, then each tab on a line of its own: its rows of four.
    const std::vector<std::string> lines = BackpackLines(*pack);
    // Skips the colon and the space after it, so "Backpack: 5/20" is said as "5/20".
    if (tab == 0 && !lines.empty()) Say(lines[0].substr(lines[0].find(':') + 2));
    std::string rows;
    // Dropping one of a row's two leading spaces leaves the other as separator, which gives "X:
    // row 1: a | b / row 2: c".
    for (size_t i = 2; i < lines.size(); ++i) rows += (i > 2 ? " /" : "") + lines[i].substr(1);
    Say(TabName(*pack->Menu->MenuTabs[tab]) + ":" + rows);
    tiles_ += pack->Tiles(pack->LastSortingType).size();
    ++tabs_;
    // The next pass reads the tab clicked here; the first tab is never clicked, so it has to be
    // the one shown on opening.
    if (tab + 1 < 4) pack->Menu->MenuTabs[tab + 1]->Clicked();
  }

  Step("closing the backpack");
  co_await CloseAllPopups();
}

}  // namespace trekvale
