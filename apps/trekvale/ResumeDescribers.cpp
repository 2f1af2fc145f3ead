/*
 * Words the job résumé for the text view: rows and sort buttons are described one by one, and the
 * résumé and the job popup each add a header line while they are up. Level is the shared wording
 * for single jobs and for the steps of a chain, and ResumeOrderName that for the header and the
 * buttons. ResumeRows gives the same row texts as a list to callers outside the view.
 */
#include "ResumeDescribers.h"

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/jobs/BackpackResume.h"
#include "game/jobs/ResumeJob.h"
#include "game/jobs/ResumeJobPopup.h"
#include "game/jobs/ResumeJobScript.h"
#include "game/jobs/ResumePopup.h"
#include "game/jobs/ResumeSortButton.h"

namespace trekvale {
namespace {

// An unplayed job stops at "level 2 not played", with no word on diploma or crown. A played one
// reads, for example, "level 2 diploma earned, crown".
std::string Level(const game::ResumeJob& job) {
  std::string s = "level " + std::to_string(job.JobLevel) + " ";
  if (!job.Played()) return s + "not played";
  s += job.Earned ? "diploma earned" : "no diploma";
  if (job.Crown) s += ", crown";
  return s;
}

// A sort button: the order it sorts by, and whether the list shows it.
std::optional<std::string> SortButton(const engine::GameObject& go) {
  auto* button = go.GetComponent<game::ResumeSortButton>();
  if (!button) return std::nullopt;
  std::string s = "sorts by " + ResumeOrderName(static_cast<int>(button->Order));
  // The button reaches the list through its page. If either link is missing the order is still
  // named, only without ", shown".
  const game::ResumePopup* list = button->Page ? button->Page->List.get() : nullptr;
  if (list && list->SortOrder == button->Order) s += ", shown";
  return s;
}

// "Resume job: Forum guide, level 1: Available in Rome and Paris", while
// the job popup is up.
std::vector<std::string> JobPopupLines() {
  game::ResumeJobPopup* popup = Shown<game::ResumeJobPopup>();
  if (!popup) return {};
  std::string line =
      "Resume job: " + popup->JobName + ", level " + std::to_string(popup->JobLevel) + ": ";
  // An empty label is taken as locations still on their way, so the line never ends in a bare
  // colon.
  line += popup->LocationsText && !popup->LocationsText->text.empty() ? popup->LocationsText->text
                                                                      : "locations loading";
  return {line};
}

// "Resume: sorted by diploma, 3 rows", while the résumé is up.
std::vector<std::string> ResumeLines() {
  game::ResumePopup* popup = Shown<game::ResumePopup>();
  if (!popup) return {};
  // Before loading is done a row count would mislead, so neither order nor count is given.
  if (!popup->loaded) return {"Resume: loading"};
  return {"Resume: sorted by " + ResumeOrderName(static_cast<int>(popup->SortOrder)) + ", " +
          std::to_string(popup->Rows().size()) + " rows"};
}

}  // namespace

std::string ResumeOrderName(int order) {
  switch (static_cast<game::ResumePopupOrder>(order)) {
    case game::ResumePopupOrder::Name:
      return "name";
    case game::ResumePopupOrder::Diploma:
      return "diploma";
    case game::ResumePopupOrder::DiplomaReversed:
      return "diploma reversed";
    case game::ResumePopupOrder::Crown:
      return "crown";
  }
  // Reached when the number matches none of the named orders, which the cast from int allows.
  return "?";
}

std::optional<std::string> ResumeRow(const engine::GameObject& row) {
  if (auto* job = row.GetComponent<game::ResumeJobScript>(); job && job->Job)
    return job->Job->Name + ", " + Level(*job->Job) + ", opens its locations";
  // A chain lists its three levels in order, gaps included: "chain X: level 1 diploma earned;
  // level 2 not played; level 3 not offered". Level() gives null for a step the chain lacks.
  if (auto* chain = row.GetComponent<game::ResumeChainJobScript>(); chain && chain->Chain) {
    std::string s = "chain " + chain->Chain->Name;
    for (int level = 1; level <= 3; ++level) {
      const game::ResumeJob* job = chain->Chain->Level(level);
      s += level == 1 ? ": " : "; ";
      s += job ? Level(*job) : "level " + std::to_string(level) + " not offered";
    }
    return s;
  }
  return std::nullopt;
}

std::vector<std::string> ResumeRows(const game::ResumePopup& popup) {
  // In the list's order, the order it is sorted by.
  std::vector<std::string> lines;
  // Rows that are neither a job nor a chain are left out, so the result can be shorter than the
  // row count that the header shows.
  for (engine::GameObject* row : popup.Rows())
    if (std::optional<std::string> line = ResumeRow(*row)) lines.push_back(*line);
  return lines;
}

void AddResumeDescribers(TextView& view) {
  view.AddDescriber(ResumeRow);
  view.AddDescriber(SortButton);
  view.AddHeader(ResumeLines);
  view.AddHeader(JobPopupLines);
}

}  // namespace trekvale
