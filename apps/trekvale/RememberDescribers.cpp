/*
 * Tells the memory minigame as text: RememberLines gives the round's state in one line, while the
 * describers, namer and ranker registered by AddRememberDescribers word, name and order the cells.
 * A cell is described by its tint alone, so the text gives away no more than the colours on the
 * screen do.
 */
#include <sstream>
#include <string>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/remember/RememberArea.h"
#include "game/minigames/action/remember/RememberController.h"
#include "game/minigames/action/remember/RememberRestart.h"

namespace trekvale {
namespace {

// What a cell's tint says: lit (or tapped right), tapped wrong, missed.
std::optional<std::string> TintWord(const game::RememberArea& cell) {
  const engine::Color tint = cell.tint();
  if (tint == game::RememberArea::kLit) return std::string("green");
  if (tint == game::RememberArea::kWrong) return std::string("red");
  if (tint == game::RememberArea::kMissed) return std::string("yellow");
  return std::nullopt;
}

}  // namespace

void RememberLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::RememberController>();
  if (!game || game->areas.empty()) return;
  std::ostringstream line;
  line << "Memory: " << game->maxCrossed << " cells a round; found " << game->countCrossed;
  // Between flashing and tapping neither flag holds, and the line then gives no instruction.
  if (game->isFlashing)
    line << "; the green cells are lit: remember them";
  else if (game->mayClick2)
    line << "; tap the cells that were lit";
  if (game->displayText && !game->displayText->text.empty())
    line << "; it says " << game->displayText->text;
  lines.push_back(line.str());
}

void AddRememberDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    // Returns for a cell even when its tint has no word, so a plain cell stays without a
    // description.
    if (auto* cell = go.GetComponent<game::RememberArea>()) return TintWord(*cell);
    if (go.GetComponent<game::RememberRestart>()) return std::string("a new round");
    return std::nullopt;
  });
  // Column and row from the bottom left, numbered in reading order first.
  view.AddNamer([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* cell = go.GetComponent<game::RememberArea>();
    if (!cell) return std::nullopt;
    return "Cell " + std::to_string(cell->xCoord + 1) + "," + std::to_string(cell->yCoord + 1);
  });
  view.AddRanker([](const engine::GameObject& go) -> std::optional<int> {
    auto* cell = go.GetComponent<game::RememberArea>();
    if (!cell) return std::nullopt;
    // Rows count up from the bottom but reading starts at the top, hence the flip. With 4 rows and
    // 5 columns, x 2 in the top row (y 3) ranks 0 * 5 + 2 = 2, and the bottom left cell ranks 3 *
    // 5 + 0 = 15.
    return (game::RememberController::kRows - 1 - cell->yCoord) *
               game::RememberController::kColumns +
           cell->xCoord;
  });
}

}  // namespace trekvale
