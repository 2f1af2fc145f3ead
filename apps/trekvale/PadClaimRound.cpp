/*
 * Claims one souvenir and one milestone of Rome on the Pad after the trip. Steps opens the Pad,
 * switches it to Rome, claims on the sights tab, then on the milestones tab, and closes it. Each
 * claim goes the same way: tap, see that the tap was taken, wait until the claiming flag drops,
 * then judge the backend's reply. A stay in Rome or a night fills skipped_ and passes, while a
 * step that does not come off calls Fail and ends the round with the later steps untried.
 */
#include "PadClaimRound.h"

#include "PadDescribers.h"
#include "PadSteps.h"
#include "Shown.h"
#include "TripRound.h"
#include "game/activities/pad/PadController.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"

namespace trekvale {
namespace {

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

// A row has to be claimable and also have its button up, since the button is what gets tapped.
// Empty rows are passed over, and null means that nothing can be claimed now.
game::PadMilestone* ReadyMilestone() {
  game::PadController* pad = ShownPad();
  if (!pad) return nullptr;
  for (const auto& row : pad->Milestones)
    if (row && row->Claimable() && Up(row->ClaimableButton.get())) return row.get();
  return nullptr;
}

}  // namespace

// A skipped round is ok() too, so it is told first; otherwise it would read as claims with nothing
// after them.
std::string PadClaimRound::Summary() const {
  if (ok() && !skipped_.empty()) return "no Pad claims (" + skipped_ + ")";
  if (ok()) return "Pad claims: " + claimed_;
  std::string s = "no Pad claims";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine PadClaimRound::Steps() {
  Step("opening the Pad");
  co_await WaitCalm(PopupOrLoading, 0);
  // Both early endings leave the Pad unopened and set skipped_ without calling Fail, so the round
  // passes.
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome, and the claims are made after the trip";
    Say("not opened: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + CityName() + ", and the claims are made by day";
    Say("not opened: " + skipped_);
    co_return;
  }
  std::string noPad;
  co_await OpenPad(noPad);
  // OpenPad reports through this text: empty means that it went well, anything else is the reason
  // to fail with.
  if (!noPad.empty()) {
    Fail(noPad);
    co_return;
  }
  auto ready = [] { return ShownPad() && !PadLoading(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(ready), kOpenSeconds)) {
    // The controller can be shown while the Pad has no city ready, so the two failures are told
    // apart here.
    Fail(Shown<game::PadController>() ? "the Pad showed no city" : "the Pad did not open");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);

  Step("switching the Pad to Rome");
  auto switchButton = []() -> engine::GameObject* {
    game::PadController* pad = ShownPad();
    if (!pad || !pad->Container) return nullptr;
    engine::Transform* b = pad->Container->transform()->Find("ChangeLocationButton");
    return b ? b->gameObject() : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the city switcher's button", switchButton),
                                   kReachSeconds)) {
    Fail("the city switcher's button is out of reach");
    co_return;
  }
  Say("tapped the city switcher's button");
  auto tile = []() -> engine::GameObject* {
    game::PadChangeLocationItem* t = PadTile(kSouvenirCity);
    return t ? t->gameObject() : nullptr;
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(tile), kOpenSeconds)) {
    Fail("the city switcher showed no Rome");
    co_return;
  }
  for (const std::string& line : PadScreenLines()) Say("shows " + WithoutPadPrefix(line));
  if (co_await engine::WithTimeout(TapWhenSeen("Rome's tile", tile), kReachSeconds)) {
    Fail("Rome's tile is out of reach");
    co_return;
  }
  Say("tapped Rome's tile");
  // The Pad's location alone is not enough: the first sight's model has to belong to Rome as well.
  // Otherwise the claim below could fall on a souvenir of the city shown before.
  auto inRome = [] {
    game::PadController* pad = ShownPad();
    return pad && pad->Location()->LocationId == kSouvenirCity && !PadLoading() && pad->Sight1 &&
           pad->Sight1->SightModel && pad->Sight1->SightModel->LocationId == kSouvenirCity;
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(inRome), kOpenSeconds)) {
    Fail("the Pad did not show Rome");
    co_return;
  }

  Step("claiming Rome's first souvenir");
  // The tab's index is checked against the number of buttons first, so a Pad whose tabs are not
  // there yet gives null and the tap goes on waiting.
  auto sightsTab = []() -> engine::GameObject* {
    game::PadController* pad = ShownPad();
    return pad && pad->Buttons.size() > game::PadController::kSightsTab
               ? pad->Buttons[game::PadController::kSightsTab]->gameObject()
               : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the sights tab", sightsTab), kReachSeconds)) {
    Fail("the sights tab is out of reach");
    co_return;
  }
  Say("tapped the sights tab");
  co_await engine::WaitForSeconds(kSettleSeconds);
  for (const std::string& line : PadScreenLines()) Say("shows " + WithoutPadPrefix(line));
  // The claiming flag is shared by the sights, so the button is not offered while a claim is still
  // running.
  auto sightClaim = []() -> engine::GameObject* {
    game::PadController* pad = ShownPad();
    return pad && pad->Sight1 && !game::PadSight::Claiming() && Up(pad->Sight1->ClaimButton.get())
               ? pad->Sight1->ClaimButton.get()
               : nullptr;
  };
  // Tested once after the settling time: a souvenir that cannot be claimed fails here with its own
  // reason, not as a button out of reach.
  if (!sightClaim()) {
    Fail("Rome's first souvenir is not ready to claim");
    co_return;
  }
  // Taken before the first claim, so the closing line shows the change from both claims together.
  const std::string before = CoinsAndTickets();
  if (co_await engine::WithTimeout(TapWhenSeen("the souvenir's claim", sightClaim),
                                   kReachSeconds)) {
    Fail("the souvenir's claim is out of reach");
    co_return;
  }
  Say("tapped the souvenir's claim");
  const ReplyText souvenir = std::make_shared<std::optional<std::optional<std::string>>>();
  bool watched = false;
  // Looks for the request at each poll until it is found. The claiming flag also proves that the
  // tap was taken, so either sign ends the wait.
  auto taken = [&souvenir, &watched] {
    if (!watched) watched = WatchReply(game::PadSight::kClaimScript, souvenir);
    return watched || game::PadSight::Claiming();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(taken), kReachSeconds)) {
    Fail("the souvenir's claim did not take the tap");
    co_return;
  }
  auto sightDone = [] { return !game::PadSight::Claiming(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(sightDone), kOpenSeconds)) {
    Fail("the souvenir's claim was not answered");
    co_return;
  }
  if (watched) Say(std::string(game::PadSight::kClaimScript) + " answered " + Told(souvenir));
  // The dropped flag says only that the claim is over; the reply decides whether the souvenir was
  // granted.
  if (!AcceptedReply(souvenir)) {
    Fail("Rome's first souvenir stayed unclaimed");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  for (const std::string& line : PadScreenLines()) Say("shows " + WithoutPadPrefix(line));
  claimed_ = "souvenir 1 of Rome";

  Step("claiming a milestone");
  auto milestonesTab = []() -> engine::GameObject* {
    game::PadController* pad = ShownPad();
    return pad && pad->Buttons.size() > game::PadController::kMilestonesTab
               ? pad->Buttons[game::PadController::kMilestonesTab]->gameObject()
               : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the milestones tab", milestonesTab),
                                   kReachSeconds)) {
    Fail("the milestones tab is out of reach");
    co_return;
  }
  Say("tapped the milestones tab");
  co_await engine::WaitForSeconds(kSettleSeconds);
  for (const std::string& line : PadScreenLines()) Say("shows " + WithoutPadPrefix(line));
  // Kept over several waits in which the Pad may drop the row, so the lambdas below test it before
  // each use.
  engine::Ref<game::PadMilestone> row = ReadyMilestone();
  if (!row) {
    Fail("no milestone is ready to claim");
    co_return;
  }
  // Copied now, because the name is still needed for the messages after the row may have gone.
  const std::string name = row->Achievement.Name;
  auto milestoneClaim = [&row]() -> engine::GameObject* {
    return row && !row->claiming && Up(row->ClaimableButton.get()) ? row->ClaimableButton.get()
                                                                   : nullptr;
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the milestone's claim", milestoneClaim),
                                   kReachSeconds)) {
    Fail("the milestone's claim is out of reach");
    co_return;
  }
  Say("tapped the claim of the milestone " + name);
  const ReplyText milestone = std::make_shared<std::optional<std::optional<std::string>>>();
  // The flag still holds the souvenir's result; without this reset the milestone's request would
  // not be looked for.
  watched = false;
  // A row that has gone counts as taken, and in the wait after it as done, so neither waits on a
  // row that cannot change any more. The reply then decides.
  auto claimTaken = [&row, &milestone, &watched] {
    if (!watched) watched = WatchReply(game::PadMilestone::kClaimScript, milestone);
    return !row || watched || row->claiming;
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(claimTaken), kReachSeconds)) {
    Fail("the milestone's claim did not take the tap");
    co_return;
  }
  auto milestoneDone = [&row] { return !row || !row->claiming; };
  if (co_await engine::WithTimeout(engine::WaitUntil(milestoneDone), kOpenSeconds)) {
    Fail("the milestone's claim was not answered");
    co_return;
  }
  if (watched) Say(std::string(game::PadMilestone::kClaimScript) + " answered " + Told(milestone));
  if (!AcceptedReply(milestone)) {
    Fail("the milestone " + name + " stayed unclaimed");
    co_return;
  }
  claimed_ += " and the milestone " + name;

  Step("closing the Pad");
  co_await engine::WaitForSeconds(2);
  // Closing is held to kOpenSeconds as well, so a popup that stays up fails the round instead of
  // stalling it.
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the Pad did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  // The second reading is made only after the Pad has closed and the screen is calm, and is told
  // beside the one taken before the souvenir's claim.
  Say("claimed " + claimed_ + "; " + before + " -> " + CoinsAndTickets());
}

}  // namespace trekvale
