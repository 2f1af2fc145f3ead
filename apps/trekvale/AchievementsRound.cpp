/*
 * Plays one pass through the achievements as a coroutine: it opens the list by way of the
 * settings, claims the reached rows one at a time, closes the popups and waits briefly for a
 * banner. Each co_await hands control back to the game until a condition holds or its time is up.
 * A step that runs out of time calls Fail and leaves the routine, so later steps can rely on the
 * earlier ones. The results gathered on the way are what Summary puts into words.
 */
#include "AchievementsRound.h"

#include <vector>

#include "AchievementsDescribers.h"
#include "Shown.h"
#include "engine/Physics2D.h"
#include "game/passport/AchievementItemScript.h"
#include "game/passport/AchievementsPopup.h"
#include "game/passport/ReceivedAchievementScript.h"
#include "game/services/SettingsPopup.h"
#include "game/ui/CityHUD.h"
#include "game/ui/OpenPopupButton.h"

namespace trekvale {
namespace {

// Null until ListFullyLoaded, so the steps that work on rows do not start on half a list.
game::AchievementsPopup* ShownList() {
  game::AchievementsPopup* list = Shown<game::AchievementsPopup>();
  return list && list->ListFullyLoaded ? list : nullptr;
}

// The claim button of the first reached row not yet claimed.
game::AchievementItemScript* ReachedRow() {
  game::AchievementsPopup* list = ShownList();
  if (!list) return nullptr;
  for (const auto& row : list->AllAchievements)
    if (row && !row->claiming && row->achievement.Claimable() && Up(row->ClaimContainer))
      return row.get();
  return nullptr;
}

// Null when the row, its container or the button is missing.
engine::GameObject* ClaimButtonOf(game::AchievementItemScript* row) {
  if (!row || !row->ClaimContainer) return nullptr;
  engine::Transform* b = row->ClaimContainer->transform()->Find("ClaimButton");
  return b ? b->gameObject() : nullptr;
}

// Asks the same of a banner as the text view does, and also wants its name text, since the name is
// the result.
std::string ShownBanner() {
  for (auto* banner : engine::FindObjectsOfType<game::ReceivedAchievementScript>()) {
    const auto* collider = banner->GetComponent<engine::BoxCollider2D>();
    if (Up(banner->gameObject()) && collider && collider->enabled() && banner->AchievementNameText)
      return banner->AchievementNameText->text;
  }
  return "";
}

}  // namespace

std::string AchievementsRound::Summary() const {
  // A round that did not go well gives its reason in brackets. A good one reads like "achievements
  // read, 12 rows, claimed A, B, banner A".
  if (!ok()) return "no achievements" + (failed() ? " (" + why_ + ")" : std::string());
  std::string s = "achievements read, " + std::to_string(rows_) + " rows, ";
  s += claimed_.empty() ? "none reached" : "claimed " + claimed_;
  if (!banner_.empty()) s += ", banner " + banner_;
  return s;
}

engine::Routine AchievementsRound::Steps() {
  Step("opening the settings");
  co_await WaitCalm(PopupOrLoading, 0);
  // Looked up again on each call rather than kept, because the HUD may come or go during the wait.
  auto gear = []() -> engine::GameObject* {
    game::CityHUD* hud = game::CityHUD::Instance();
    return hud && hud->SettingsButton ? hud->SettingsButton->gameObject() : nullptr;
  };
  if (Up(gear())) {
    if (co_await engine::WithTimeout(TapWhenSeen("the HUD's gear", gear), kReachSeconds)) {
      Fail("the HUD's gear is out of reach");
      co_return;
    }
    Say("tapped the HUD's gear");
  } else {
    // Where the city hides its menu, as the gear does.
    game::PopupsManager::Instance()->ShowPopup(game::SettingsPopup::kSceneName);
    Say("opened the settings popup as the gear does");
  }
  auto entry = []() -> engine::GameObject* {
    return engine::GameObject::Find("AchievementsButton");
  };
  if (co_await engine::WithTimeout(TapWhenSeen("the achievements button", entry), kOpenSeconds)) {
    Fail("the settings popup showed no achievements button");
    co_return;
  }
  Say("tapped the achievements button");

  Step("reading the achievements");
  auto loaded = [] { return ShownList() != nullptr; };
  // WithTimeout gives true when the time ran out, so the branch is the failure.
  if (co_await engine::WithTimeout(engine::WaitUntil(loaded), kOpenSeconds)) {
    Fail("the achievements did not come");
    co_return;
  }
  for (const std::string& line : AchievementsScreenLines()) Say("shows " + line);
  rows_ = static_cast<int>(ShownList()->AllAchievements.size());

  Step("claiming the reached achievements");
  // A row is looked for afresh after each claim. A refused claim ends the round below, so it does
  // not bring the same row round again.
  while (engine::Ref<game::AchievementItemScript> row = ReachedRow()) {
    const std::string name = row->achievement.Name;
    auto claim = [&row]() -> engine::GameObject* {
      return row ? ClaimButtonOf(row.get()) : nullptr;
    };
    if (co_await engine::WithTimeout(TapWhenSeen("an achievement's claim", claim), kReachSeconds)) {
      Fail("the claim of " + name + " is out of reach");
      co_return;
    }
    Say("tapped the claim of " + name);
    // The outer optional tells whether an answer came, the inner one whether it held any text.
    const ReplyText reply = std::make_shared<std::optional<std::optional<std::string>>>();
    bool watched = false;
    // WatchReply is tried at each check until it takes hold, as the call may be posted some time
    // after the tap. The wait also ends when the row is gone; the test after it then fails the
    // round.
    auto answered = [&] {
      if (!watched) watched = WatchReply(game::AchievementItemScript::kClaimScript, reply);
      return !row || (watched && reply->has_value() && !row->claiming);
    };
    if (co_await engine::WithTimeout(engine::WaitUntil(answered), kOpenSeconds)) {
      Fail("the claim of " + name + " was not answered");
      co_return;
    }
    Say(std::string(game::AchievementItemScript::kClaimScript) + " answered " + Told(reply));
    // An accepted reply is not enough: the row itself must have turned Completed.
    if (!AcceptedReply(reply) || !row || !row->achievement.Completed) {
      Fail(name + " stayed unclaimed");
      co_return;
    }
    claimed_ += (claimed_.empty() ? "" : ", ") + name;
  }
  co_await engine::WaitForSeconds(3);
  for (const std::string& line : AchievementsScreenLines()) Say("shows " + line);

  Step("closing the popups");
  co_await CloseAllPopups();
  Step("watching for a banner");
  auto banner = [] { return !ShownBanner().empty(); };
  // Negated, as true means the time ran out. A banner that stays away is told but is no failure.
  if (!co_await engine::WithTimeout(engine::WaitUntil(banner), kBannerSeconds)) {
    banner_ = ShownBanner();
    Say("banner: achievement reached " + banner_);
  } else {
    Say("no banner showed");
  }
}

}  // namespace trekvale
