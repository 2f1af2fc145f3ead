/*
 * Turns the shown Pad into text: lines for the screen, and for a button a phrase that says what a
 * tap on it does. Everything is read from the game's live objects at each call and nothing is kept
 * here, so the text follows the tab, switcher or overlay that is up. A button finds its row by
 * walking up its parents, and the line that describes a row on the page also ends the phrase of
 * its claim button. The star overlay has its own pair of functions, because it is told whether or
 * not the Pad is shown. AddPadDescribers hands all four functions to the view.
 */
#include "PadDescribers.h"

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/activities/pad/PadController.h"

namespace trekvale {
namespace {

// Matched to pad->Buttons by index, so the order here has to be the order of the buttons. The
// loops stop at the shorter of the two lists, so a button past the fifth gets no name.
const char* kTabNames[] = {"tasks", "sights", "milestones", "news", "characters"};

// The row of that kind a button lies in.
template <class T>
T* Holder(const engine::GameObject& go) {
  // The walk starts at the parent, so a component on the button itself does not count, and the
  // nearest holder wins over one further up.
  for (engine::Transform* t = go.transform()->parent(); t; t = t->parent())
    if (auto* row = t->gameObject()->GetComponent<T>()) return row;
  return nullptr;
}

game::PadTask* Row(const engine::GameObject& go) { return Holder<game::PadTask>(go); }

std::string MilestoneLine(const game::PadMilestone& row) {
  const auto& a = row.Achievement;
  std::string reward;
  if (a.CoinsGained > 0) reward = std::to_string(a.CoinsGained) + " coins";
  // The joining word comes only after coins: 50 coins and 2 tickets give "50 coins and 2 tickets",
  // while 0 coins and 2 tickets give "2 tickets".
  if (a.TicketsGained > 0)
    reward += (reward.empty() ? "" : " and ") + std::to_string(a.TicketsGained) + " tickets";
  return "milestone " + a.Name + " " + (row.ProgressPercent ? row.ProgressPercent->text : "") +
         ", pays " + (reward.empty() ? "nothing" : reward) + (row.Claimable() ? ", claimable" : "");
}

std::string SightLine(const game::PadSight& card) {
  // Without its model a card has no order number or state to tell, so the line stops at its kind.
  if (!card.SightModel) return "sight card";
  const auto& s = *card.SightModel;
  // The first match decides. The backgrounds on the card come before the model, so a completed
  // sight reads "claimed" only once that background is up, and "won" until then.
  std::string look = Up(card.LockedBackground.get())      ? "locked"
                     : Up(card.CompletedBackground.get()) ? "claimed"
                     : s.Completed                        ? "won"
                                                          : "not won yet";
  return "sight " + std::to_string(s.Order) + " " + (card.SightName ? card.SightName->text : "") +
         ", " + look;
}

std::string NewsLine(const game::PadNews& item) {
  return "news \"" + item.News.Title + "\" " + (item.NewsCreated ? item.NewsCreated->text : "") +
         ", " + item.News.LikesString() + " likes" + (item.News.Liked ? ", liked" : "");
}

std::string Reward(const game::PadLocationExtraStarModel& e) {
  std::string reward;
  if (e.CoinsGained > 0) reward = std::to_string(e.CoinsGained) + " coins";
  if (e.TicketsGained > 0)
    reward += (reward.empty() ? "" : " and ") + std::to_string(e.TicketsGained) + " tickets";
  // An extra task with neither coins nor tickets still completes the phrase, as "pays nothing".
  return reward.empty() ? "nothing" : reward;
}

std::string RowLine(const game::PadTask& row) {
  std::string name = row.TaskName ? row.TaskName->text : "";
  // The flag alone is not enough: an extra row without its model falls through to the star model,
  // and then to the bare name. With 3 of 5 done the line holds "3/5", and ", done" follows once
  // the model says it is completed.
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
  // Buttons are told apart by address, not by name. A button in a task row that is neither its
  // claim nor its help goes on to the checks below.
  if (game::PadTask* row = Row(go)) {
    if (row->ClaimButton.get() == &go) return "claims " + RowLine(*row);
    if (row->HelpButton.get() == &go) return std::string("explains the task");
  }
  for (size_t i = 0; i < pad->Buttons.size() && i < std::size(kTabNames); ++i)
    if (pad->Buttons[i] && pad->Buttons[i]->gameObject() == &go) {
      // The badge object stays in place when there is nothing new; its active state is what
      // counts.
      const bool badge =
          pad->Buttons[i]->NotificationBall && pad->Buttons[i]->NotificationBall->activeSelf();
      return std::string("opens the ") + kTabNames[i] + " tab" + (badge ? " (new)" : "");
    }
  if (auto* card = Holder<game::PadSight>(go); card && card->ClaimButton.get() == &go)
    return "claims " + SightLine(*card);
  if (auto* row = Holder<game::PadMilestone>(go); row && row->ClaimableButton.get() == &go)
    return "claims " + MilestoneLine(*row);
  // The heart is the one row button known by its name, so the name counts only inside a news row.
  if (auto* item = Holder<game::PadNews>(go); item && go.name() == "LikesHeart")
    return std::string(item->News.Liked ? "unlikes " : "likes ") + NewsLine(*item);
  if (auto* tile = go.GetComponent<game::PadChangeLocationItem>())
    return "shows the Pad of " + (tile->CityName ? tile->CityName->text : std::string("a city"));
  if (go.name() == "ChangeLocationButton") return std::string("opens the city switcher");
  if (go.name() == "StartExtraTasksButton") return std::string("starts the extra tasks");
  // Other panels may use this name too, so the button has to sit directly under the Pad's
  // container.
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
  // The completed city's panel replaces the rest of the text: no tabs or rows are told while it is
  // up.
  if (pad->CityCompleted && Up(pad->CityCompleted.get())) {
    lines.push_back("Pad: city completed!");
    return lines;
  }
  game::PadLocationModel* city = pad->Location();
  // The Pad can be up before it has a city. Everything below reads the city, so this return has to
  // come first.
  if (!city) {
    lines.push_back("Pad: loading");
    return lines;
  }
  std::string tabs;
  for (size_t i = 0; i < pad->Buttons.size() && i < std::size(kTabNames); ++i) {
    const auto& b = pad->Buttons[i];
    // An empty slot is skipped but keeps its index, so the tabs after it still get their own
    // names.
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
  // A Pad with fewer buttons than the tab asked for answers false instead of reading past the
  // list. The size is cast to int so that both sides compare as signed numbers.
  auto open = [&](int tab) {
    return static_cast<int>(pad->Buttons.size()) > tab && pad->Buttons[tab] &&
           pad->Buttons[tab]->IsOpen();
  };
  if (open(game::PadController::kSightsTab))
    for (const auto* card : {pad->Sight1.get(), pad->Sight2.get(), pad->Sight3.get()})
      if (card && card->SightModel) lines.push_back("  " + SightLine(*card));
  if (open(game::PadController::kMilestonesTab)) {
    for (const auto& row : pad->Milestones)
      if (row && Up(row->gameObject())) lines.push_back("  " + MilestoneLine(*row));
    // This tells of an empty list, not of an empty page: if there are rows but all are hidden,
    // neither a row nor this line appears.
    if (pad->Milestones.empty()) lines.push_back("  no milestones to claim");
  }
  if (open(game::PadController::kNewsTab)) {
    for (const auto& item : pad->News)
      if (item && Up(item->gameObject())) lines.push_back("  " + NewsLine(*item));
    if (pad->News.empty()) lines.push_back("  no news");
  }
  if (pad->ChangeLocationContainer && Up(pad->ChangeLocationContainer.get())) {
    auto* switcher = pad->ChangeLocationContainer->GetComponent<game::PadChangeLocationContainer>();
    lines.push_back("  city switcher:");
    if (switcher)
      for (const auto& tile : switcher->Tiles) {
        if (!tile) continue;
        int64_t stars = 0;
        // The stars are counted from the objects that are lit on the tile, so a missing or
        // inactive star adds 0: three lit ones give "stars 3".
        for (const auto& star : tile->Stars) stars += star && star->activeSelf() ? 1 : 0;
        // A tile of a city not visited is known by its switched-off collider. A tile with no
        // collider at all gets no such mark.
        auto* collider = tile->GetComponent<engine::Collider2D>();
        lines.push_back("    " + (tile->CityName ? tile->CityName->text : std::string("?")) +
                        ", stars " + std::to_string(stars) +
                        (collider && !collider->enabled() ? ", not visited" : ""));
      }
  }
  return lines;
}

std::vector<std::string> StarOverlayLines() {
  std::vector<std::string> lines;
  // Looks through the scene itself rather than through the Pad, and gives one line for each
  // overlay that is up. The hidden flag marks one already sent on its way, which needs no tap.
  for (auto* overlay : engine::FindObjectsOfType<game::ReceivedCityStar>())
    if (overlay && Up(overlay->gameObject()))
      lines.push_back(std::string("A new city star! ") +
                      (overlay->hidden ? "It flies to the Pad." : "Tap to continue."));
  return lines;
}

std::optional<std::string> StarOverlayControl(const engine::GameObject& go) {
  // "Screen" is too common a name to go by alone, so the parent also has to carry the overlay's
  // component. The parent is tested here because the next check reads through it.
  if (go.name() != "Screen" || !go.transform()->parent()) return std::nullopt;
  if (!go.transform()->parent()->gameObject()->GetComponent<game::ReceivedCityStar>())
    return std::nullopt;
  return std::string("sends the new star to the Pad");
}

void AddPadDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddDescriber(StarOverlayControl);
  view.AddHeader(PadScreenLines);
  view.AddHeader(StarOverlayLines);
}

}  // namespace trekvale
