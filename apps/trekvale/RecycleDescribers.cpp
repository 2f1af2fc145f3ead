/*
 * Turns the recycling minigame into text: RecycleLines writes the intro, the bins and the waste as
 * screen lines, and AddRecycleDescribers gives single objects their words. Both take a bin's
 * wording from Kind and ask InPlay which pieces count, so a piece out of play is left out of both.
 * Everything is read from the game on each call and nothing is kept between calls.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/recycle/RecycleCollector.h"
#include "game/minigames/action/recycle/RecycleController.h"
#include "game/minigames/action/recycle/RecycleIntroContainer.h"
#include "game/minigames/action/recycle/RecycleStartButton.h"
#include "game/minigames/action/recycle/RecycleTrash.h"

namespace trekvale {
namespace {

// A point as the screen gives it, to 0.1.
std::string At(engine::Vector3 p) {
  std::ostringstream out;
  // Rounding by hand catches small negatives: -0.04 rounds to minus zero, which would print as
  // "-0.0", so a zero of either sign is returned as plain 0.
  auto tenths = [](float v) {
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

std::string Kind(const std::string& kind) {
  return kind == game::RecycleCollector::kGeneralKind ? "anything, for nothing" : kind;
}

// A piece the hand may still take.
bool InPlay(const game::RecycleTrash& piece) {
  return Up(piece.gameObject()) && piece.canBePickedUp && !piece.isDestroyed;
}

// The caller has checked that the intro is up. Each missing label, container or button just leaves
// its part out of the line.
void IntroLine(const game::RecycleIntroContainer& intro, std::vector<std::string>& lines) {
  std::string line = "Intro: " + (intro.IntroTitle ? intro.IntroTitle->text : std::string());
  if (intro.IntroText && !intro.IntroText->text.empty()) line += "; " + intro.IntroText->text;
  // Gives an empty string for a missing container and for one that holds nothing but the measure,
  // and the callers then drop the whole "collect" or "avoid" part.
  const auto row = [](const engine::Ref<engine::GameObject>& container) {
    std::string names;
    if (!container) return names;
    engine::Transform* t = container->transform();
    // The first child is the slot's measure.
    for (int i = 1; i < t->childCount(); ++i)
      names += (names.empty() ? "" : ", ") + t->GetChild(i)->gameObject()->name();
    return names;
  };
  if (const std::string collect = row(intro.CollectObjectsContainer); !collect.empty())
    line += "; collect " + collect;
  if (const std::string avoid = row(intro.AvoidObjectsContainer); !avoid.empty())
    line += "; avoid " + avoid;
  if (Up(intro.StartButton)) line += "; its start button begins";
  lines.push_back(line);
}

}  // namespace

void RecycleLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::RecycleController>();
  if (!game) return;
  if (Up(game->IntroContainerRecycle)) IntroLine(*game->IntroContainerRecycle, lines);
  std::ostringstream bins;
  bins << "Bins:";
  // The first bin listed follows a space and later ones a semicolon. It changes only after a bin
  // is written, so a skipped bin leaves no stray separator.
  const char* sep = " ";
  for (const auto& bin : game->collectors) {
    if (!Up(bin)) continue;
    bins << sep << bin->gameObject()->name() << " at " << At(bin->transform()->position())
         << " takes " << Kind(bin->collectName);
    sep = "; ";
  }
  lines.push_back(bins.str());
  std::ostringstream waste;
  int n = 0;
  if (game->ItemsContainer)
    for (engine::Transform* t : game->ItemsContainer->transform()->children()) {
      auto* piece = t->gameObject()->GetComponent<game::RecycleTrash>();
      if (!piece || !InPlay(*piece)) continue;
      // n is tested before it is raised, so the first piece gets "Waste: " and later ones "; ".
      // Afterwards n > 0 tells that something was listed and the drag hint makes sense.
      waste << (n++ ? "; " : "Waste: ") << t->gameObject()->name() << " (" << piece->collectName
            << ") at " << At(t->position());
    }
  if (n > 0)
    waste << "; drag each onto the bin of its kind, a " << game::RecycleTrash::kBombKind
          << " onto the one that takes anything";
  else
    waste << "Waste: none to sort";
  lines.push_back(waste.str());
}

void AddRecycleDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (go.GetComponent<game::RecycleStartButton>()) return std::string("starts the game");
    if (auto* bin = go.GetComponent<game::RecycleCollector>())
      return "takes " + Kind(bin->collectName);
    // A piece out of play gets no words, so the text offers no drag for it.
    if (auto* piece = go.GetComponent<game::RecycleTrash>(); piece && InPlay(*piece))
      return piece->collectName + "; drag it onto its bin";
    return std::nullopt;
  });
}

}  // namespace trekvale
