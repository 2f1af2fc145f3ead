/*
 * Turns the timeline on screen into one header line and a phrase for each of its controls.
 * TimelineLines and Control both fetch the controller through Shown on each call and answer
 * nothing when there is none, so they can stay registered while the timeline is closed.
 */
#include "TimelineDescribers.h"

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/travel/TimelineController.h"

namespace trekvale {
namespace {

std::string Plural(int64_t n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

// The first state that holds wins: here, then visited, then locked. Souvenirs are told only for a
// visited city, so one with 2 stars and one souvenir reads "Rome (visited, 2 stars, 1 souvenir)".
std::string CityLine(const game::TimelineLocationScript& entry) {
  const game::TimelineLocationModel& l = entry.location;
  std::string text = l.Name + " (";
  if (l.Current)
    text += "here";
  else if (l.Visited)
    text += "visited";
  else if (entry.Locked && entry.Locked->activeSelf())
    text += "locked, needs " + Plural(l.StarsRequired, "star");
  else
    text += "open";
  text += ", " + Plural(l.Stars, "star");
  const int souvenirs = int{l.Souvenir1} + int{l.Souvenir2} + int{l.Souvenir3};
  if (l.Visited) text += ", " + Plural(souvenirs, "souvenir");
  if (!l.QuestPickupImageUrl.empty())
    text += std::string(", quest pickup") + (l.QuestPickupCompleted ? " done" : "");
  if (!l.QuestDropoffImageUrl.empty())
    text += std::string(", quest drop-off") + (l.QuestDropoffCompleted ? " done" : "");
  return text + ")";
}

std::optional<std::string> Control(const engine::GameObject& go) {
  game::TimelineController* timeline = Shown<game::TimelineController>();
  if (!timeline) return std::nullopt;
  if (timeline->PlayButton.get() == &go) return std::string("leaves the timeline and plays");
  if (timeline->CloseButton.get() == &go) return std::string("closes the timeline");
  if (timeline->ProgressBar.get() == &go) return std::string("tells what the stars open");
  if (auto* entry = go.GetComponent<game::TimelineLocationScript>())
    return "tells about " + entry->location.Name;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> TimelineLines() {
  game::TimelineController* timeline = Shown<game::TimelineController>();
  if (!timeline) return {};
  const auto model = game::TimelineController::Model();
  if (!timeline->rendered || !model) return {"Timeline: loading"};
  std::string cities;
  for (const auto& entry : timeline->Locations)
    if (entry) cities += (cities.empty() ? "" : "; ") + CityLine(*entry);
  // The total counts every city of the model, while the list after it holds only the entries
  // built: were kMaxStars 3, a model of 5 cities would give "of 15" however few are listed.
  return {"Timeline: " + Plural(model->Stars, "star") + " of " +
          std::to_string(model->Locations.size() * game::TimelineLocationModel::kMaxStars) + "; " +
          cities};
}

void AddTimelineDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(TimelineLines);
}

}  // namespace trekvale
