/*
 * Puts the city event into words for the view: a callback says what each event control does, and
 * the header lines tell the page's title, next mission and calendar days. The lines come from the
 * page's own copy of the event and its buttons, so they follow what is on screen. EventScreenLines
 * picks the mission, and Action, Reward and Days phrase the parts of it. Autoplay's event round
 * logs the same lines.
 */
#include "EventDescribers.h"

#include <optional>
#include <string>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/city/CityEvent.h"
#include "game/city/EventCityMenuButton.h"
#include "game/common/DateTime.h"
#include "game/events/EventPage.h"
#include "game/events/EventPageButtons.h"

namespace trekvale {
namespace {

// A label that is missing or hidden gives an empty text, so stale words on a hidden label are not
// told.
std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
  return Up(label) ? label->text : std::string();
}

// The action the page offers for its next mission.
std::string Action(const game::EventPage& page) {
  const game::CityEventReward* m = page.Event.GetNextUnclaimedReward();
  if (!m) return page.NextDayText.empty() ? "all missions done" : "next day " + page.NextDayText;
  // Tested before Reached, because a mission whose claim is on its way is still unclaimed and
  // would read as "claim the reward".
  if (page.Rewards && page.Rewards->claiming) return "claiming";
  if (m->Reached()) return "claim the reward";
  if (!m->Started) return "start the mission";
  // The wait button is asked before the play button, so a mission with a wait tells its wait text
  // even if both are up.
  if (Up(page.WaitButton)) return TextOf(page.WaitButtonText);
  if (Up(page.PlayButton)) return "play";
  return "nothing to play";
}

// An item's type is replaced by the plain word: a value of 3 reads "3 item". Other types are told
// by their own name.
std::string Reward(const game::CityEventReward& m) {
  return std::to_string(m.RewardValue) + " " +
         (m.RewardType == game::CityEventReward::kItemReward ? "item" : m.RewardType);
}

// done, missed, today or later for each day of a calendar event.
std::string Days(const game::CityEvent& event) {
  // Cut to the date, so that the comparison with AvaliableDate goes by day and not by the time of
  // day.
  const game::DateTime today = game::DateTime::Now().Date();
  std::string line;
  int day = 0;
  for (const auto& m : *event.EventRewards) {
    // The order matters: a claimed day is "done" whatever its date. With a claimed day, an
    // unreached day before today, today and tomorrow, the line reads "1 done, 2 missed, 3 today, 4
    // later"; the second would be "to claim" had it been reached.
    const char* state = m->Claimed                  ? "done"
                        : m->AvaliableDate == today ? "today"
                        : m->AvaliableDate < today  ? (m->Reached() ? "to claim" : "missed")
                                                    : "later";
    if (day > 0) line += ", ";
    ++day;
    line += std::to_string(day) + " " + state;
  }
  return line;
}

std::optional<std::string> Control(const engine::GameObject& go) {
  if (auto* button = go.GetComponent<game::EventCityMenuButton>())
    return "event: " + button->TimeLeft() + ", opens its page";
  if (go.GetComponent<game::EventCloseButton>()) return std::string("closes the event page");
  if (go.GetComponent<game::EventPlayButton>()) return std::string("plays the mission");
  if (go.GetComponent<game::EventShareButton>()) return std::string("shares the event");
  if (go.GetComponent<game::EventRewardStartButton>()) return std::string("starts the mission");
  if (go.GetComponent<game::EventRewardClaimButton>()) return std::string("claims the reward");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> EventScreenLines() {
  std::vector<std::string> lines;
  game::EventPage* page = Shown<game::EventPage>();
  // A page that is closing counts as gone.
  if (!page || page->closing) return lines;
  const game::CityEvent& event = page->Event;
  std::string title = event.Name;
  if (event.Name2) title += " (" + *event.Name2 + ")";
  lines.push_back("Event: " + title + ", " + event.Description + "; time left " +
                  TextOf(page->EventTimeLeft));
  if (const game::CityEventReward* m = event.GetNextUnclaimedReward()) {
    // Adding 0.5 before the cut rounds to the nearest percent: 0.426 gives 43.1 and so 43. Without
    // Rewards it is 0.
    const int percent = static_cast<int>(page->Rewards ? page->Rewards->progress * 100 + 0.5f : 0);
    lines.push_back("Event mission " + std::to_string(m->Order) + ": " + m->DescriptionText + "; " +
                    std::to_string(m->UserResult) + "/" + std::to_string(m->MinResult) + " (" +
                    std::to_string(percent) + "%), pays " + Reward(*m) + "; " + Action(*page));
  } else {
    lines.push_back("Event missions: " + Action(*page));
  }
  // EventRewards is checked here because Days reads it without asking.
  if (event.IsCalendarEvent && event.EventRewards) lines.push_back("Event days: " + Days(event));
  return lines;
}

void AddEventDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(EventScreenLines);
}

}  // namespace trekvale
