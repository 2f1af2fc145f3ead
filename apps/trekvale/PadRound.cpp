/*
 * Plays one star claim on the Pad as a single routine, from a calm screen back to a calm screen. A
 * skip fills skipped_ and returns without Fail, so it still counts as ok, while a wait that runs
 * out of time ends in Fail. The claim is followed from two sides, the backend's reply and the row
 * on the page, because the row can be destroyed and built anew while the request is out. For that
 * reason the star's number is kept apart from the row.
 */
#include "PadRound.h"

#include "PadDescribers.h"
#include "PadSteps.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/Time.h"
#include "game/activities/pad/PadController.h"
#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/CityHUDElement.h"

namespace trekvale {
namespace {

// The first star row whose claim shows.
game::PadTask* ClaimRow() {
  // Looked up anew at each call, since the rows change with the Pad's replies. Extra tasks are
  // passed over even when their claim shows.
  game::PadController* pad = ShownPad();
  if (!pad) return nullptr;
  for (const auto& row : pad->Tasks)
    if (row && !row->IsExtraStar && Up(row->gameObject()) && Up(row->ClaimButton.get()))
      return row.get();
  return nullptr;
}

// The Pad's request is out.

// The row of star `star`, claimed.
bool Claimed(int32_t star) {
  // Finds the star by its number among the rows of now, for the time when the row that was tapped
  // no longer exists.
  game::PadController* pad = ShownPad();
  if (!pad) return false;
  for (const auto& row : pad->Tasks)
    if (row && !row->IsExtraStar && row->StarModel && row->StarModel->Star == star)
      return row->BoundClaimed();
  return false;
}

std::string CityName() { return game::Player::Data().currentCityName.value_or("the city"); }

}  // namespace

std::string PadRound::Summary() const {
  // ok() holds for a skip as well as for a claim; only skipped_ tells them apart, so it is tested
  // first.
  if (ok() && !skipped_.empty()) return "Pad not opened (" + skipped_ + ")";
  if (ok()) return "Pad star claimed, " + claimed_;
  std::string s = "no Pad star claimed";
  if (failed()) s += " (" + why_ + ")";
  return s;
}

engine::Routine PadRound::Steps() {
  Step("opening the Pad");
  co_await WaitCalm(PopupOrLoading, 0);
  if (game::Player::Data().currentCityId != TripRound::kFromCity) {
    skipped_ = "he has left Rome already, for " + CityName();
    Say("not opened: " + skipped_);
    co_return;
  }
  if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night in " + CityName() + ", and the Pad's star is claimed by day";
    Say("not opened: " + skipped_);
    co_return;
  }
  std::string noPad;
  co_await OpenPad(noPad);
  if (!noPad.empty()) {
    Fail(noPad);
    co_return;
  }

  Step("reading the Pad");
  // The Pad shows its cached page at once and reads the city again: its
  // rows are built anew on that reply, and a claim waits for them.
  auto rows = [] { return ShownPad() && !ShownPad()->Tasks.empty() && !PadLoading(); };
  // WithTimeout gives true when the time ran out, so the branch is the failure. This holds for
  // each such wait below.
  if (co_await engine::WithTimeout(engine::WaitUntil(rows), kOpenSeconds)) {
    Fail(Shown<game::PadController>() ? "the Pad showed no city" : "the Pad did not open");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  for (const std::string& line : PadScreenLines()) Say("shows " + WithoutPadPrefix(line));

  Step("claiming the completed star");
  auto claim = []() -> engine::GameObject* {
    game::PadTask* row = ClaimRow();
    return row && !game::PadTask::Claiming() ? row->ClaimButton.get() : nullptr;
  };
  if (!claim()) {
    Fail("no completed star to claim");
    co_return;
  }
  // The reference turns null when the row is destroyed, which is why the conditions below test it
  // before each use.
  engine::Ref<game::PadTask> row = ClaimRow();
  const int32_t star = row->StarModel ? row->StarModel->Star : 0;
  // Read before the tap, so that the last line can show the totals on both sides of the claim.
  const std::string coinsBefore = CoinsAndTickets();
  co_await TapWhenSeen("the star's claim", claim);
  Say("tapped the claim of " +
      (row && row->TaskName ? row->TaskName->text : std::string("a star")));
  // The tap reaches the row a frame later; its reply some frames after.
  const ReplyText reply = std::make_shared<std::optional<std::optional<std::string>>>();
  bool watched = false;
  auto taken = [&row, &reply, &watched] {
    // The request goes out some time after the tap, so watching is tried at each check until it
    // takes hold, and then not again.
    if (!watched) watched = WatchReply(game::PadTask::kClaimStarScript, reply);
    // Any one of these shows that the tap arrived: the row is gone, its request was seen, a claim
    // is running, or the star is already claimed.
    return !row || watched || game::PadTask::Claiming() || row->BoundClaimed();
  };
  if (co_await engine::WithTimeout(engine::WaitUntil(taken), kReachSeconds)) {
    Fail("the claim did not take the tap");
    co_return;
  }
  // The claim's animation has to end too, not just its request; a row that is gone has nothing
  // left to wait for.
  auto answered = [&row] { return !row || (!game::PadTask::Claiming() && !row->Animating()); };
  if (co_await engine::WithTimeout(engine::WaitUntil(answered), kOpenSeconds)) {
    Fail("the claim was not answered");
    co_return;
  }
  if (watched) Say(std::string(game::PadTask::kClaimStarScript) + " answered " + Told(reply));
  // The backend's word decides; the row may have been rebuilt meanwhile.
  bool accepted = false;
  // The outer optional is empty until a reply came, the inner one when the reply has no text.
  if (reply->has_value() && **reply) {
    // With exceptions off, broken text gives a value that is no object, so it counts as not
    // accepted. {"success":true,"code":0} passes; a code of 3, or "0" as a string, does not.
    const game::Json json = game::Json::parse(***reply, nullptr, false);
    accepted = json.is_object() && json.contains("success") && json["success"].is_boolean() &&
               json["success"].get<bool>() && json.contains("code") &&
               json["code"].is_number_integer() && json["code"].get<int64_t>() == 0;
  }
  // Fails only if both sides deny the claim: the reply did not accept it and the row, or its
  // successor with the same number, is not claimed.
  if (!accepted && !(row ? row->BoundClaimed() : Claimed(star))) {
    Fail("star " + std::to_string(star) + " stayed unclaimed");
    co_return;
  }
  claimed_ = "star " + std::to_string(star);

  Step("closing the Pad");
  // The claim's star flies first.
  co_await engine::WaitForSeconds(kSettleSeconds);
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the Pad did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
  Say("claimed " + claimed_ + "; " + coinsBefore + " -> " + CoinsAndTickets());
}

}  // namespace trekvale
