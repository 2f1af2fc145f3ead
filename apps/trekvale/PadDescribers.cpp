#include "PadDescribers.h"

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/activities/pad/PadController.h"

namespace trekvale {
namespace {

const char* kTabNames[] = {"tasks", "sights", "milestones", "news", "characters"};

// The task row a button lies in.
game::PadTask* Row(const engine::GameObject& go) {
  for (engine::Transform* t = go.transform()->parent(); t; t = t->parent())
    if (auto* row = t->gameObject()->GetComponent<game::PadTask>()) return row;
  return nullptr;
}

std::string Reward(const game::PadLocationExtraStarModel& e) {
  std::string reward;
  if (e.CoinsGained > 0) reward = std::to_string(e.CoinsGained) + " coins";
  if (e.TicketsGained > 0)
    reward += (reward.empty() ? "" : " and ") + std::to_string(e.TicketsGained) + " tickets";
  return reward.empty() ? "nothing" : reward;
}

std::string RowLine(const game::PadTask& row) {
  std::string name = row.TaskName ? row.TaskName->text : "";
  if (row.IsExtraStar && row.ExtraStarModel) {
    const auto& e = *row.ExtraStarModel;
    return "extra task " + name + " " + std::to_string(e.UserValue) + "/" +
           std::to_string(e.StarValue) + ", pays " + Reward(e) + (e.Completed() ? ", done" : "");
  }
  if (row.StarModel) {
    const auto& s = *row.StarModel;
    return "star " + std::to_string(s.Star) + " " + name + " " + std::to_string(s.UserValue) + "/" +
           std::to_string(s.StarValue) + (s.Completed() ? ", done" : "");
  }
  return name;
}

std::optional<std::string> Control(const engine::GameObject& go) {
  game::PadController* pad = Shown<game::PadController>();
  if (!pad) return std::nullopt;
  if (game::PadTask* row = Row(go)) {
    if (row->ClaimButton.get() == &go) return "claims " + RowLine(*row);
    if (row->HelpButton.get() == &go) return std::string("explains the task");
  }
  for (size_t i = 0; i < pad->Buttons.size() && i < std::size(kTabNames); ++i)
    if (pad->Buttons[i] && pad->Buttons[i]->gameObject() == &go) {
      const bool badge =
          pad->Buttons[i]->NotificationBall && pad->Buttons[i]->NotificationBall->activeSelf();
      return std::string("opens the ") + kTabNames[i] + " tab" + (badge ? " (new)" : "");
    }
  if (go.name() == "StartExtraTasksButton") return std::string("starts the extra tasks");
  if (go.name() == "CloseButton" && go.transform()->parent() &&
      go.transform()->parent()->gameObject() == pad->Container.get())
    return std::string("closes the Pad");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PadScreenLines() {
  std::vector<std::string> lines;
  game::PadController* pad = Shown<game::PadController>();
  if (!pad) return lines;
  if (pad->CityCompleted && Up(pad->CityCompleted.get())) {
    lines.push_back("Pad: city completed!");
    return lines;
  }
  game::PadLocationModel* city = pad->Location();
  if (!city) {
    lines.push_back("Pad: loading");
    return lines;
  }
  std::string tabs;
  for (size_t i = 0; i < pad->Buttons.size() && i < std::size(kTabNames); ++i) {
    const auto& b = pad->Buttons[i];
    if (!b) continue;
    tabs += (tabs.empty() ? "" : ", ") + std::string(kTabNames[i]);
    if (b->IsOpen()) tabs += " (open)";
    if (b->NotificationBall && b->NotificationBall->activeSelf()) tabs += " (new)";
  }
  lines.push_back("Pad: " + city->Name + ", stars " + std::to_string(city->StarsClaimed()) +
                  "/5; tabs: " + tabs);
  const bool tasksOpen = !pad->Buttons.empty() && pad->Buttons[0] && pad->Buttons[0]->IsOpen();
  if (tasksOpen) {
    for (const auto& row : pad->Tasks)
      if (row && Up(row->gameObject())) lines.push_back("  " + RowLine(*row));
    if (pad->AllTasksCompleted && Up(pad->AllTasksCompleted.get()))
      lines.push_back("  every star claimed");
  }
  const bool sightsOpen = pad->Buttons.size() > 1 && pad->Buttons[1] && pad->Buttons[1]->IsOpen();
  if (sightsOpen)
    for (const auto& sight : city->Sights)
      lines.push_back("  sight " + std::to_string(sight.Order) + " " + sight.Name +
                      (sight.Completed ? (sight.Claimed ? ", claimed" : ", won") : ""));
  return lines;
}

void AddPadDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(PadScreenLines);
}

}  // namespace trekvale
