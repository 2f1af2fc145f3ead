/*
 * Tells the rocket minigame as text: one line for the level, its targets and queue, and a second
 * for the rocket that a tap would fire next. Positions are rounded and headings cut to eight ways,
 * which keeps the text steady while things move slightly. AddRocketDescribers hides the running
 * clock for the same reason.
 */
#include <cmath>
#include <optional>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/TextLabel.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameHighscoreManager.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameMultiRocket.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"

namespace trekvale {
namespace {

std::string At(engine::Vector3 p) {
  std::ostringstream out;
  auto tenths = [](float v) {
    // Rounds 2.36 to 2.4. The zero test below also catches minus zero, which would print as
    // "-0.0".
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

// One of eight ways, so that the screen changes only when the spin has
// turned the rocket by an eighth.
const char* Way(engine::Vector3 d) {
  static constexpr const char* kWays[] = {"right", "up-right",  "up",   "up-left",
                                          "left",  "down-left", "down", "down-right"};
  // atan2 gives -pi to pi, so the rounded eighths run from -4 to 4. Adding 8 before the remainder
  // keeps the index from going negative: straight down is -2, then 6, "down", and both 4 and -4
  // end at 4, "left".
  const double eighths = std::atan2(d.y, d.x) / (M_PI / 4);
  const int i = static_cast<int>(std::lround(eighths) + 8) % 8;
  return kWays[i];
}

}  // namespace

void RocketLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::RocketGameController>();
  if (!game) return;
  std::ostringstream line;
  const int levels = static_cast<int>(game->levels.size());
  // currentLevel counts from 0. The cap keeps the line from reading "level 6 of 5" if it has moved
  // past the last level.
  line << "Rockets: level " << std::min(game->currentLevel + 1, levels) << " of " << levels;
  game::RocketGameLevel* level =
      Up(game->activeLevelObject) ? game->activeLevelObject->GetComponent<game::RocketGameLevel>()
                                  : nullptr;
  // Without a level there are no targets or rockets to read, so the line ends here. The pause flag
  // tells the end of play from the gap between levels.
  if (!level) {
    line << (game->isPaused ? "; play is over" : "; the level is on its way");
    lines.push_back(line.str());
    return;
  }
  int left = 0;
  std::string where;
  // left counts and picks the joiner at once: the first target gets " at ", later ones a comma.
  // With no target up, where stays empty.
  for (const auto& target : level->targets)
    if (Up(target)) where += (left++ ? ", " : " at ") + At(target->transform()->position());
  line << "; " << left << (left == 1 ? " target" : " targets") << " left" << where;
  int queued = 0;
  for (const auto& rocket : level->rockets) queued += rocket ? 1 : 0;
  line << "; " << queued << (queued == 1 ? " rocket" : " rockets") << " queued";
  if (auto* best = game::RocketGameHighscoreManager::instance())
    line << "; best time " << (best->highscoreText ? best->highscoreText->text : "");
  lines.push_back(line.str());

  // The first filled slot is the next rocket; empty slots before it are passed over. If there is
  // none, the second line is left out.
  game::RocketGameRocket* first = nullptr;
  for (const auto& rocket : level->rockets)
    if (rocket) {
      first = rocket->GetComponent<game::RocketGameRocket>();
      break;
    }
  if (!first) return;
  std::ostringstream fire;
  fire << "Next rocket: ";
  if (auto* carrier = dynamic_cast<game::RocketGameMultiRocket*>(first))
    fire << "a multi-rocket of " << carrier->transform()->childCount() << " parts, ";
  if (first->ready && !game->isPaused)
    fire << "points " << Way(first->transform()->up())
         << "; tap X Y anywhere fires it straight that way";
  else
    fire << "not on its path yet";
  lines.push_back(fire.str());
}

// A tap anywhere fires, so no object of the game has a tap of its own. The
// level's running time would change the screen every frame: it is named,
// not read out, until the level is over.
void AddRocketDescribers(TextView& view) {
  view.AddRelabeler([](const engine::TextLabel& label) -> std::optional<std::string> {
    auto* best = game::RocketGameHighscoreManager::instance();
    // Compares the label's address, so only the level clock is replaced. Once triggered is set the
    // relabeler gives nothing.
    if (!best || best->currentLevelTime.get() != &label || best->triggered) return std::nullopt;
    return std::string("the level's time, running");
  });
}

}  // namespace trekvale
