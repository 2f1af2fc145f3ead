/*
 * Plays the season pass by taps, in one coroutine that runs from opening over tiers, missions and
 * claims to closing. A reason to leave the pass alone goes into skipped_ and ends the round early
 * without a failure, while a stage that does not come in time calls Fail and returns. What was
 * played goes into told_, and Summary builds its sentence from these two and the round's state.
 * The popup may close during any wait, so the helpers look it up again on each call instead of
 * keeping a pointer.
 */
#include "PassRound.h"

#include <map>

#include "PassDescribers.h"
#include "Shown.h"
#include "TripRound.h"
#include "engine/GameObject.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/events/PassHUDButton.h"
#include "game/events/TrekvalePassManager.h"
#include "game/events/TrekvalePassPopup.h"

namespace trekvale {
namespace {

// Besides being shown, the popup must have its Pass set, as the tiers are read from there.
game::TrekvalePassPopup* Pass() {
  auto* popup = engine::FindObjectOfType<game::TrekvalePassPopup>();
  return popup && Up(popup->gameObject()) && popup->Pass ? popup : nullptr;
}

engine::GameObject* Face() {
  auto* button = engine::FindObjectOfType<game::PassHUDButton>();
  return button && button->Button && Up(button->Button.get()) ? button->Button.get() : nullptr;
}

std::string TrackName(game::TrekvalePassTierType t) {
  return t == game::TrekvalePassTierType::Gold      ? "gold"
         : t == game::TrekvalePassTierType::Diamond ? "diamond"
                                                    : "free";
}

// The first claimable row's button, tier or mission, in the view shown.
engine::GameObject* ClaimButton() {
  // Only rows of the view shown are tried, in list order, and a button that is not up is passed
  // over. A mission qualifies when it is unclaimed and its count has reached the target: 3 of 3
  // does, 2 of 3 does not.
  game::TrekvalePassPopup* popup = Pass();
  if (!popup) return nullptr;
  if (popup->RewardsShown())
    for (const auto& row : popup->Tiers)
      if (row && row->CanClaim && Up(row->ClaimButton.get())) return row->ClaimButton.get();
  if (popup->MissionsShown())
    for (const auto& row : popup->Missions)
      if (row && row->Mission() && !row->Mission()->Claimed &&
          row->Mission()->Current >= row->Mission()->Target && Up(row->ClaimButton.get()))
        return row->ClaimButton.get();
  return nullptr;
}

}  // namespace

// A skipped round is ok as well, so the reason is looked at before success is told. A round that
// is neither ok nor failed gives the bare "pass not opened".
std::string PassRound::Summary() const {
  if (ok() && !skipped_.empty()) return "pass not opened (" + skipped_ + ")";
  if (ok()) return "pass opened, " + told_;
  std::string s = "pass not opened";
  if (failed()) s += " (" + Why() + ")";
  return s;
}

engine::Routine PassRound::Steps() {
  Step("opening the pass");
  co_await WaitCalm(PopupOrLoading, 0);
  const int64_t day = game::CurrencyManager::TrekvaleDay();
  // The order decides which single reason is told: being in Rome comes before night, and night
  // before a pass that is not enabled yet.
  if (game::Player::Data().currentCityId == TripRound::kFromCity) {
    skipped_ = "he is still in Rome";
  } else if (game::Player::Data().timeStatus == game::DayTime::Night) {
    skipped_ = "night, and the pass is opened by day";
  } else if (!game::TrekvalePassManager::Enabled()) {
    skipped_ = "game day " + std::to_string(day) + ", before the pass's first day";
  }
  if (!skipped_.empty()) {
    Say("not opened: " + skipped_);
    co_return;
  }
  auto face = [] { return Face(); };
  if (!co_await TapOnceUp("the pass button", face, kOpenSeconds)) {
    Fail("the pass button did not show");
    co_return;
  }
  Say("tapped the pass button");
  // Waits for the tier rows too, because the popup can be found before it has any.
  auto open = [] { return Pass() && !Pass()->Tiers.empty(); };
  // WithTimeout gives true when the time ran out, so the branch taken here is the failure.
  if (co_await engine::WithTimeout(engine::WaitUntil(open), kOpenSeconds)) {
    Fail("the pass did not open");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  // Asked after the pause and before the season's number is read from the pass data.
  if (!game::TrekvalePassManager::Instance()->PassIsActive()) {
    Fail("the season did not start");
    co_return;
  }
  Say("season " + std::to_string(game::UserDataManager::GetPassData()->Season) + " running");

  Step("reading the tiers");
  // Looked up again, since the popup may have closed during the pause.
  game::TrekvalePassPopup* popup = Pass();
  if (!popup) {
    Fail("the pass closed");
    co_return;
  }
  const std::vector<game::TrekvalePassReward> tiers = popup->Pass->MergedRewards();
  std::map<std::string, int> perTrack;
  for (const auto& t : tiers) ++perTrack[TrackName(t.TierType)];
  for (int i = 0; i < kToldTiers && i < static_cast<int>(tiers.size()); ++i)
    Say("tier " + std::to_string(i + 1) + ": " + TrackName(tiers[i].TierType) + " " +
        tiers[i].RewardType + " " + std::to_string(tiers[i].Amount));
  // A track without tiers reads as 0, because the map's operator[] adds a missing key with that
  // value.
  Say(std::to_string(tiers.size()) + " tiers: " + std::to_string(perTrack["free"]) + " free, " +
      std::to_string(perTrack["gold"]) + " gold, " + std::to_string(perTrack["diamond"]) +
      " diamond");
  // The first line is the "Pass: " head; the list is empty if the popup is gone.
  const std::vector<std::string> head = PassScreenLines();
  if (!head.empty()) Say("shows " + head.front());

  Step("reading the missions");
  // Find goes by name alone, so the tab is accepted only while the pass is up.
  auto tab = []() -> engine::GameObject* {
    game::TrekvalePassPopup* p = Pass();
    if (!p) return nullptr;
    engine::GameObject* go = engine::GameObject::Find("MissionsTab");
    return go && Up(go) ? go : nullptr;
  };
  // Nothing is awaited between the null check on popup and this line, so Pass() is used directly;
  // a wait put in between would need a new check. If the missions are already shown, no tap is
  // made.
  if (!Pass()->MissionsShown()) co_await TapWhenSeen("the missions tab", tab);
  auto missions = [] { return Pass() && Pass()->MissionsShown() && !Pass()->Missions.empty(); };
  if (co_await engine::WithTimeout(engine::WaitUntil(missions), kOpenSeconds)) {
    Fail("the missions did not show");
    co_return;
  }
  co_await engine::WaitForSeconds(kSettleSeconds);
  int missionCount = 0;
  for (const std::string& line : PassScreenLines())
    if (line.rfind("Mission: ", 0) == 0) {
      // Cuts off the nine characters of "Mission: ". The prefix has to stay the one PopupLines
      // writes, or no mission is told and the count stays 0.
      Say(line.substr(9));
      ++missionCount;
    }

  Step("claiming");
  int claims = 0;
  // The cap of ten ends the loop even if some row stays claimable after its tap.
  for (int guard = 0; guard < 10; ++guard) {
    auto claim = [] { return ClaimButton(); };
    if (!claim()) break;
    co_await TapWhenSeen("a claim", claim);
    ++claims;
    co_await engine::WaitForSeconds(kSettleSeconds);
  }
  Say(claims ? "claimed " + std::to_string(claims) : std::string("nothing to claim yet"));
  // Set before the closing, but told by Summary only if the round ends ok.
  told_ = std::to_string(missionCount) + " missions, " + std::to_string(claims) + " claimed";

  Step("closing the pass");
  if (co_await engine::WithTimeout(CloseAllPopups(), kOpenSeconds)) {
    Fail("the pass did not close");
    co_return;
  }
  co_await WaitCalm(PopupOrLoading, 1);
}

}  // namespace trekvale
