/*
 * Turns the daily-rewards popup and the coin gift to friends into lines of text, read from the
 * popups' own fields at each call. Each builder gives no lines while its popup is not shown, and a
 * single "loading" line until the popup's content object is active. The same two builders serve as
 * headers of a view and, joined, as one list for a caller that wants the text at once.
 */
#include "DailyDescribers.h"

#include <string>
#include <utility>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/city/DailyRewardsPopup.h"
#include "game/passport/SendCoinsToFriendsPopup.h"

namespace trekvale {
namespace {

bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// "Daily rewards, day 4: day 1 100 (received), ..., day 4 150;1 (today),
// day 5 250 (tomorrow), ...", while the popup is up.
std::vector<std::string> DailyLines() {
  game::DailyRewardsPopup* popup = Shown<game::DailyRewardsPopup>();
  if (!popup) return {};
  const std::string head = "Daily rewards, day " + std::to_string(popup->Days);
  if (!On(popup->Content)) return {head + ": loading"};
  std::string line = head + ":";
  for (const auto& tile : popup->DayScripts) {
    if (!tile) continue;
    const auto found = popup->rewards.find(tile->Day);
    // A tile whose day has no entry in rewards is still listed, with "-" for its amount.
    line += " day " + std::to_string(tile->Day) + " " +
            (found == popup->rewards.end() ? "-" : found->second.RewardAmount);
    if (tile->Day < popup->Days) line += " (received)";
    if (tile->Day == popup->Days) line += " (today)";
    // Tiles further ahead get no mark: with Days 4, tile 6 shows its amount alone.
    if (tile->Day == popup->Days + 1) line += " (tomorrow)";
    line += ",";
  }
  // Drops the last tile's comma. With no tiles it drops the head's colon instead, so there is a
  // character to remove in either case.
  line.pop_back();
  return {line, "Close it with CloseButton; today's amounts fly to the counters."};
}

// "Send coins to friends: [x] Friend (0) Ana Lopez Garcia, [ ] Friend (1)
// Bo Lindqvist. Tap a friend to tick him, SendButton to send."
std::vector<std::string> SendCoinsLines() {
  game::SendCoinsToFriendsPopup* popup = Shown<game::SendCoinsToFriendsPopup>();
  if (!popup) return {};
  if (!On(popup->Container)) return {"Send coins to friends: loading"};
  std::string line = "Send coins to friends:";
  for (const auto& cell : popup->allFriends) {
    if (!cell) continue;
    // A cell without a Name label is told by its FacebookId.
    line += std::string(" [") + (cell->Selected() ? "x" : " ") + "] " + cell->gameObject()->name() +
            " " + (cell->Name ? cell->Name->text : cell->FacebookId) + ",";
  }
  line.pop_back();
  return {line + ".",
          popup->_sending ? "Sending..." : "Tap a friend to tick him, SendButton to send."};
}

}  // namespace

std::vector<std::string> DailyScreenLines() {
  std::vector<std::string> lines = DailyLines();
  for (std::string& line : SendCoinsLines()) lines.push_back(std::move(line));
  return lines;
}

void AddDailyDescribers(TextView& view) {
  view.AddHeader(DailyLines);
  view.AddHeader(SendCoinsLines);
}

}  // namespace trekvale
