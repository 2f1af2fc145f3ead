/*
 * Runs the claim as one coroutine that waits on the game between taps and checks the popup's own
 * flags after each of them. Steps leaves by one of three ways: a reason in skipped_, a Fail, or
 * the totals in told_, and Summary turns that state into a sentence. Calendar and HudButton look
 * the objects up anew at each use, because the popup can go away while the coroutine waits.
 */
#include "MonthRound.h"

#include "CalendarDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/MonthlyRewardsPopup.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"

namespace trekvale {
namespace {

game::MonthlyRewardsPopup* Calendar() {
  auto* popup = engine::FindObjectOfType<game::MonthlyRewardsPopup>();
  return popup && Up(popup->gameObject()) ? popup : nullptr;
}

engine::GameObject* HudButton() {
  game::CityHUD* hud = game::CityHUD::Instance();
  game::CityHUDElement* monthly = hud ? hud->MonthlyRewards.get() : nullptr;
  return monthly && monthly->IsVisible && Up(monthly->gameObject()) ? monthly->gameObject()
                                                                    : nullptr;
}

}  // namespace

std::string MonthRound::Summary() const {
  // A round left alone is ok() too, so the reason must be tested before the claimed text.
  if (ok() && !skipped_.empty()) return "monthly reward not claimed (" + skipped_ + ")";
  if (ok()) return "monthly reward claimed, " + told_;
  std::string s = "monthly reward not claimed";
  if (failed()) s += " (" + Why() + ")";
  return s;
}

engine::Routine MonthRound::Steps() {
  Step("opening the calendar");
  co_await WaitCalm(PopupOrLoading, 0);
  // The city is tested before the hour, so in the first city at night the city is the reason told.
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome";
  } else if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night, and the calendar is opened by day";
  }
  if (!skipped_.empty()) {
    Say("not claimed: " + skipped_);
    co_return;
  }
  auto button = [] { return HudButton(); };
  // A button that does not come in time is a reason to skip and not a failure, so the round stays
  // ok().
  if (!co_await TapOnceUp("the monthly-rewards button", button, kOpenSeconds)) {
    skipped_ = "the monthly-rewards button is not shown";
    Say("not claimed: " + skipped_);
    co_return;
  }
  Say("tapped the monthly-rewards button");
  // The popup can be up before its content is, so the wait also needs the refresh to be over and
  // the content active.
  auto open = [] {
    return Calendar() && !Calendar()->refreshing && Calendar()->Content &&
           Calendar()->Content->activeSelf();
  };
  // WithTimeout gives true when the time ran out, so the branch is the failure.
  if (co_await engine::WithTimeout(engine::WaitUntil(open), kOpenSeconds)) {
    Fail("the calendar did not open");
    co_return;
  }
  const std::vector<std::string> head = CalendarScreenLines();
  if (!head.empty()) Say("shows " + head.front());

  Step("claiming");
  // Read before the tap, or the paid reward would already be in the first total.
  const std::string before = CoinsAndTickets();
  auto claim = []() -> engine::GameObject* {
    game::MonthlyRewardsPopup* p = Calendar();
    return p && p->CanClaim && Up(p->ClaimButton.get()) ? p->ClaimButton.get() : nullptr;
  };
  // With nothing to claim the round still goes on, since the calendar has to be closed; claims_
  // stays 0 and the totals are not told.
  if (!claim()) {
    skipped_ = "today's reward is claimed already";
    Say("not claimed: " + skipped_);
  } else {
    co_await TapWhenSeen("the claim button", claim);
    // The tap reaches the button on a later frame.
    auto taken = [] { return !Calendar() || Calendar()->claiming || !Calendar()->CanClaim; };
    // Either the claim is running or CanClaim has dropped already, which covers an answer that
    // came between two checks.
    if (co_await engine::WithTimeout(engine::WaitUntil(taken), kOpenSeconds)) {
      Fail("the claim button took no tap");
      co_return;
    }
    auto answered = [] { return !Calendar() || !Calendar()->claiming; };
    if (co_await engine::WithTimeout(engine::WaitUntil(answered), kOpenSeconds)) {
      Fail("the claim was not answered");
      co_return;
    }
    // A claim that ended with CanClaim still set was not paid; a calendar that is gone cannot
    // confirm it and counts as failed too.
    if (!Calendar() || Calendar()->CanClaim) {
      Fail("the backend did not pay the claim");
      co_return;
    }
    claims_ = Calendar()->UserClaims;
    Say("claimed reward " + std::to_string(claims_) + " of the month");
  }

  Step("closing the calendar");
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the calendar did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  if (claims_ > 0) {
    // The reward flies to the HUD while the calendar is up; the totals are
    // read once it has landed and the calendar is gone.
    co_await engine::WaitForSeconds(kSettleSeconds);
    co_await WaitCalm(PopupOrLoading, 0);
    told_ = "claim " + std::to_string(claims_) + " of the month, " + before + " -> " +
            CoinsAndTickets();
    Say(told_);
  }
}

}  // namespace trekvale
