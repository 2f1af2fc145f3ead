/*
 * Tells the Pad's invite and campaign rows as text, and what their buttons do. A row's state is
 * read from which of its buttons is up, so the text agrees with what can be tapped. The same line
 * serves the page and the claim phrase.
 */
#include "PadTaskDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/activities/pad/PadController.h"

namespace trekvale {
namespace {

template <class T>
T* Holder(const engine::GameObject& go) {
  // Starts above the button and stops at the nearest row of the kind asked for.
  for (engine::Transform* t = go.transform()->parent(); t; t = t->parent())
    if (auto* row = t->gameObject()->GetComponent<T>()) return row;
  return nullptr;
}

bool TasksOpen(const game::PadController& pad) {
  return !pad.Buttons.empty() && pad.Buttons[game::PadController::kTasksTab] &&
         pad.Buttons[game::PadController::kTasksTab]->IsOpen();
}

std::string InviteLine(const game::InviteFriendsPadTask& row) {
  std::string line = row.TaskName ? row.TaskName->text : "invite friends";
  // The reward is kept in the Pad's data, so it is left out while the row has none.
  if (row.Pad && row.Pad->Pad)
    line += ", pays " + std::to_string(row.Pad->Pad->InviteFriendsReward) + " tickets";
  if (Up(row.ClaimButton.get())) line += ", claimable";
  return line;
}

std::string Reward(const game::KelmCPECampaign& c) {
  const bool coins = c.RewardType == game::CrosspromoCPEPadTask::kCoins;
  const bool tickets = c.RewardType == game::CrosspromoCPEPadTask::kTickets;
  // A reward type that is neither coins nor tickets keeps its amount: 5 gives "5 of nothing".
  return std::to_string(c.RewardAmount) + (coins ? " coins" : tickets ? " tickets" : " of nothing");
}

std::string CampaignLine(const game::CrosspromoCPEPadTask& row) {
  const game::KelmCPECampaign& c = row.Campaign;
  const std::string title = row.CrosspromoTitle ? row.CrosspromoTitle->text : "";
  // The title drawn on the row wins; the campaign's own name fills in when that is empty.
  std::string line = "campaign " + (title.empty() ? c.GameName : title) + ", pays " + Reward(c);
  // The first button that is up decides, with the claim ahead of the others. If none is up, the
  // line ends without a state.
  if (Up(row.ClaimButton.get()))
    line += ", claimable";
  else if (Up(row.UnclaimableButton.get()))
    line += ", installed, goal not reached";
  else if (Up(row.InviteButton.get()))
    line += ", not installed";
  return line;
}

std::optional<std::string> Control(const engine::GameObject& go) {
  // A button in the row that is none of these three falls through, and in the end gets no phrase
  // from here.
  if (auto* row = Holder<game::InviteFriendsPadTask>(go)) {
    if (row->InviteButton.get() == &go) return std::string("shares the invite link");
    if (row->ClaimButton.get() == &go) return "claims " + InviteLine(*row);
    if (row->HelpButton.get() == &go) return std::string("explains the invite");
  }
  if (auto* row = Holder<game::CrosspromoCPEPadTask>(go)) {
    if (row->InviteButton.get() == &go) return "installs " + row->Campaign.GameName;
    if (row->ClaimButton.get() == &go) return "claims " + CampaignLine(*row);
    if (row->HelpButton.get() == &go) return "explains the campaign of " + row->Campaign.GameName;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PadTaskLines() {
  std::vector<std::string> lines;
  game::PadController* pad = Shown<game::PadController>();
  // Nothing is told while the Pad has no city or another tab is open, even if the rows still
  // exist.
  if (!pad || !pad->Location() || !TasksOpen(*pad)) return lines;
  for (const auto& row : pad->InviteTasks)
    if (row && Up(row->gameObject())) lines.push_back("  " + InviteLine(*row));
  for (const auto& row : pad->CrosspromoTasks)
    if (row && Up(row->gameObject())) lines.push_back("  " + CampaignLine(*row));
  return lines;
}

void AddPadTaskDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(PadTaskLines);
}

}  // namespace trekvale
