/*
 * Puts the monthly reward calendar into words for the text view. PopupLines reads the open popup
 * afresh at each call and serves both as a screen header and, through CalendarScreenLines, for
 * callers that want the lines themselves. The describer explains the button that opens the
 * calendar and the buttons inside it. The relabeler replaces the ticking countdown by a fixed
 * text.
 */
#include "CalendarDescribers.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/city/CityScene.h"
#include "game/events/MonthlyRewardsPopup.h"

namespace trekvale {
namespace {

using engine::GameObject;

constexpr int kTilesPerLine = 6;

// Climbs from go through its parents. The object itself counts as a match, and a null go gives
// false.
bool IsOrIsAbove(const GameObject* above, const GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == above) return true;
  return false;
}

game::MonthlyRewardsPopup* Popup() {
  auto* popup = engine::FindObjectOfType<game::MonthlyRewardsPopup>();
  return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
}

std::string RewardText(const game::MonthlyRewardScript& tile) {
  std::string text = tile.type;
  if (tile.type == "ITEM")
    text += " item " + std::to_string(tile.idOrAmount);
  else if (tile.CoinItemAmount)
    text += " " + tile.CoinItemAmount->text;
  if (tile.Golden) text += " golden";
  return text;
}

std::string TileState(const game::MonthlyRewardsPopup& popup, int i,
                      const game::MonthlyRewardScript& tile) {
  if (tile.TickShown()) return "claimed";
  // UserClaims is a count and i starts at 0, so the tile with i equal to UserClaims is the next to
  // claim. After 5 claims that is i 5, the sixth tile. The tick is tested first, so a ticked tile
  // reads as claimed whatever the count says.
  if (i == popup.UserClaims) return popup.CanClaim ? "today" : "tomorrow";
  if (tile.TomorrowShown()) return "tomorrow";
  return "later";
}

// "Monthly rewards: March, 5/24 claimed, claim now" (or "next claim on
// 2024-03-06"), then the tiles six a line.
std::vector<std::string> PopupLines() {
  game::MonthlyRewardsPopup* popup = Popup();
  // While Content is missing or switched off there are no lines at all, not even the heading.
  if (!popup || !popup->Content || !popup->Content->activeSelf()) return {};
  std::vector<std::string> lines;
  std::string head = "Monthly rewards: " + (popup->MonthText ? popup->MonthText->text : "") + ", " +
                     std::to_string(popup->UserClaims) + "/" +
                     std::to_string(game::MonthlyRewardsPopup::kMaxClaims) + " claimed, ";
  if (popup->claiming)
    head += "claiming";
  else if (popup->CanClaim)
    head += "claim now";
  else {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", popup->Tomorrow.Year(),
                  popup->Tomorrow.Month(), popup->Tomorrow.Day());
    head += std::string("next claim on ") + date;
  }
  lines.push_back(head);
  std::string line;
  int shown = 0;
  for (std::size_t i = 0; i < popup->Rewards.size(); ++i) {
    const auto& tile = popup->Rewards[i];
    if (!tile || !tile->gameObject()->activeSelf()) continue;
    // The number is the tile's place in Rewards, so a hidden tile leaves a gap in the numbering.
    // shown counts only the listed tiles and decides where a line ends.
    line += (line.empty() ? "  " : "; ") + std::to_string(i + 1) + " " + RewardText(*tile) + " " +
            TileState(*popup, static_cast<int>(i), *tile);
    if (++shown % kTilesPerLine == 0) {
      lines.push_back(line);
      line.clear();
    }
  }
  // Takes the last, shorter line: 14 shown tiles give lines of 6, 6 and 2, while 12 leave nothing
  // over.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::optional<std::string> CalendarButtons(const GameObject& go) {
  // This comes before the popup is looked up, because the button has to be described while the
  // calendar is closed.
  if (go.name() == game::CityScene::kMonthlyRewardsObject)
    return std::string("monthly rewards: opens ") + game::MonthlyRewardsPopup::kSceneName;
  game::MonthlyRewardsPopup* popup = Popup();
  // Everything below applies only inside the calendar. The name "CloseButton" alone would not tell
  // whose button it is.
  if (!popup || !IsOrIsAbove(popup->gameObject(), &go)) return std::nullopt;
  if (popup->ClaimButton.get() == &go) {
    const auto& today = popup->TodayReward;
    return today ? "claims today's reward: " + RewardText(*today)
                 : std::string("claims today's reward");
  }
  if (popup->HelpButton && popup->HelpButton->gameObject() == &go)
    return std::string("explains the calendar");
  if (go.name() == "CloseButton") return std::string("closes the calendar");
  return std::nullopt;
}

// The countdown ticks every half second: shown by its end instead, in the
// header, so the screen is not printed for each step.
std::optional<std::string> CalendarLabels(const engine::TextLabel& label) {
  game::MonthlyRewardsPopup* popup = Popup();
  // Compares the label's identity, not its text, since the text changes with the countdown.
  if (popup && popup->ClaimWaitText.get() == &label) return std::string("next claim countdown");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> CalendarScreenLines() { return PopupLines(); }

void AddCalendarDescribers(TextView& view) {
  view.AddDescriber(CalendarButtons);
  view.AddHeader(PopupLines);
  view.AddRelabeler(CalendarLabels);
}

}  // namespace trekvale
