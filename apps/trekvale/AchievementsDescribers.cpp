/*
 * Tells the text view what the achievement list and the banner show and what a tap on their
 * controls does. AddAchievementsDescribers registers two functions: Control answers for a single
 * object, AchievementsScreenLines gives the block of lines. Both read the popup and banner objects
 * as they are at the call and keep nothing in between. They share BannerShown, so they agree on
 * when a banner is up.
 */
#include "AchievementsDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/passport/AchievementItemScript.h"
#include "game/passport/AchievementsPopup.h"
#include "game/passport/ReceivedAchievementScript.h"

namespace trekvale {
namespace {

// Tickets are named when there are any: 50 coins and 0 tickets give "50 coins", 50 and 2 give "50
// coins and 2 tickets".
std::string Reward(const game::Achievement& a) {
  std::string reward = std::to_string(a.CoinsGained) + " coins";
  if (a.TicketsGained > 0) reward += " and " + std::to_string(a.TicketsGained) + " tickets";
  return reward;
}

// Climbs from the parent, so go itself is not looked at, and takes the nearest row; null when no
// parent carries one.
game::AchievementItemScript* RowOf(const engine::GameObject& go) {
  for (engine::Transform* t = go.transform()->parent(); t; t = t->parent())
    if (auto* row = t->gameObject()->GetComponent<game::AchievementItemScript>()) return row;
  return nullptr;
}

// An object that is up but has no enabled collider does not count.
bool BannerShown(const game::ReceivedAchievementScript& banner) {
  const auto* collider = banner.GetComponent<engine::BoxCollider2D>();
  return Up(banner.gameObject()) && collider && collider->enabled();
}

std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* banner = go.GetComponent<game::ReceivedAchievementScript>();
      banner && BannerShown(*banner))
    return std::string("sends the achievement banner away");
  if (!Shown<game::AchievementsPopup>()) return std::nullopt;
  if (go.GetComponent<game::AchievementItemClaimScript>())
    if (auto* row = RowOf(go)) return "claims achievement " + row->achievement.Name;
  // The name alone would not do, as other popups have a CloseButton too: this one must sit in
  // Content directly under the achievements popup.
  if (go.name() == "CloseButton" && go.transform()->parent() &&
      go.transform()->parent()->gameObject()->name() == "Content" &&
      go.transform()->parent()->parent() &&
      go.transform()->parent()->parent()->gameObject()->GetComponent<game::AchievementsPopup>())
    return std::string("closes the achievements");
  return std::nullopt;
}

}  // namespace

std::string AchievementRowLine(const game::AchievementItemScript& row) {
  const game::Achievement& a = row.achievement;
  std::string state;
  // The order decides: the claimed look is tested first, then an open claim, and what is left
  // prints its progress text.
  if (Up(row.CompletedContainer) && !Up(row.RewardsContainer))
    state = "claimed";
  else if (Up(row.ClaimContainer))
    state = "reached, claim it";
  else
    state = row.ProgressText ? row.ProgressText->text : "";
  if (row.claiming) state += ", claiming";
  return "achievement " + a.Name + " (" + a.Description + "): " + state + ", pays " + Reward(a);
}

std::vector<std::string> AchievementsScreenLines() {
  std::vector<std::string> lines;
  if (auto* list = Shown<game::AchievementsPopup>()) {
    // Rows already there do away with "loading", even before ListFullyLoaded is set.
    lines.push_back(list->ListFullyLoaded || !list->AllAchievements.empty()
                        ? "Achievements:"
                        : "Achievements: loading");
    for (const auto& row : list->AllAchievements)
      if (row && Up(row->gameObject())) lines.push_back("  " + AchievementRowLine(*row));
  }
  for (auto* banner : engine::FindObjectsOfType<game::ReceivedAchievementScript>())
    if (banner && BannerShown(*banner) && banner->AchievementNameText)
      lines.push_back("Achievement reached: " + banner->AchievementNameText->text);
  return lines;
}

void AddAchievementsDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(AchievementsScreenLines);
}

}  // namespace trekvale
