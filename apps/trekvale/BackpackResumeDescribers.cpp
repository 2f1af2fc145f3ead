/*
 * Describes the backpack's résumé view as text, reading the BackpackController afresh and keeping
 * no state of its own. ResumeShown gates the header line and the sort buttons, while a tile is
 * told from its own BackpackJobItem. Level words one job's result for single jobs and chain levels
 * alike.
 */
#include "BackpackResumeDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackJobItem.h"
#include "game/jobs/ResumeJob.h"

namespace trekvale {
namespace {

struct Sort {
  const char* object;
  int order;
  const char* name;
};
// Each row ties a button's object name to the order value it stands for and the word told;
// SortButton searches by the first and OrderName by the second.
constexpr Sort kSorts[] = {{"SortByDiplomas", game::BackpackController::kByDiplomas, "diplomas"},
                           {"SortByName", game::BackpackController::kByName, "name"},
                           {"SortByCrowns", game::BackpackController::kByCrowns, "crowns"}};

const char* OrderName(int order) {
  for (const Sort& s : kSorts)
    if (s.order == order) return s.name;
  return "?";
}

// The résumé view of the open backpack; none while the items show.
game::BackpackController* ResumeShown() {
  // The first résumé item stands for the whole view: when it is up, the view is. The empty test
  // must come before front().
  game::BackpackController* pack = game::BackpackController::Instance();
  if (!pack || !Up(pack->gameObject()) || pack->isClosing || pack->ResumeItems.empty() ||
      !Up(pack->ResumeItems.front()))
    return nullptr;
  return pack;
}

std::string Level(const game::ResumeJob& job) {
  if (!job.Played()) return "not played";
  std::string s = job.Earned ? "diploma" : "failed";
  if (job.Crown) s += ", crown";
  return s;
}

std::optional<std::string> Tile(const engine::GameObject& go) {
  auto* tile = go.GetComponent<game::BackpackJobItem>();
  if (!tile || !tile->ChainJob) return std::nullopt;
  const game::ResumeChainJob& row = *tile->ChainJob;
  if (!row.IsChain) {
    if (!tile->Job) return std::nullopt;
    return tile->Job->Name + " (level " + std::to_string(tile->Job->JobLevel) +
           "): " + Level(*tile->Job) + ", opens the job";
  }
  // A chain tells its three levels on one line, such as "chain X: level 1 diploma; level 2 failed;
  // level 3 not offered", where "not offered" means a null level.
  std::string s = "chain " + row.Name;
  for (int k = 1; k <= 3; ++k) {
    const game::ResumeJob* job = row.Level(k);
    s += (k == 1 ? ": " : "; ") + std::string("level ") + std::to_string(k) + " " +
         (job ? Level(*job) : "not offered");
  }
  return s;
}

std::optional<std::string> SortButton(const engine::GameObject& go) {
  game::BackpackController* pack = ResumeShown();
  if (!pack) return std::nullopt;
  for (const Sort& s : kSorts)
    if (go.name() == s.object)
      return std::string("sorts the résumé by ") + s.name +
             (pack->JobsOrder == s.order ? ", shown" : "");
  return std::nullopt;
}

// "Résumé: 3 of 4 diplomas, by diplomas, 2 tiles", while the view shows.
std::vector<std::string> ResumeLines() {
  game::BackpackController* pack = ResumeShown();
  if (!pack) return {};
  if (pack->loadingJobs) return {"Résumé: loading"};
  std::string line = "Résumé: ";
  // Without a total the line starts at the order, as in "Résumé: by name, 2 tiles".
  if (pack->JobsCollectedText && !pack->JobsCollectedText->text.empty())
    line += pack->JobsCollectedText->text + ", ";
  line += std::string("by ") + OrderName(pack->JobsOrder) + ", " +
          std::to_string(pack->JobTiles().size()) + " tiles";
  return {line};
}

}  // namespace

void AddBackpackResumeDescribers(TextView& view) {
  view.AddDescriber(Tile);
  view.AddDescriber(SortButton);
  view.AddHeader(ResumeLines);
}

}  // namespace trekvale
