/*
 * Puts the basketball job into words for the text view. BasketballLines adds one line for the
 * shown game, built from the ball, its hoop and the score, and adds nothing when no game is shown.
 * AddBasketballDescribers registers callbacks that are asked about single objects and recognise
 * them by their components.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballController.h"
#include "game/minigames/action/basketball/BasketballGoal.h"
#include "game/minigames/action/basketball/BasketballScoreTrigger.h"
#include "game/minigames/framework/LifeScoreScript.h"

namespace trekvale {
namespace {

// Gives x and y to one decimal and leaves z out. A small negative such as -0.04 rounds to minus
// zero, which would print as "-0.0", so a zero result is replaced by plain 0.
std::string At(engine::Vector3 p) {
  std::ostringstream out;
  auto tenths = [](float v) {
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  out.setf(std::ios::fixed);
  out.precision(1);
  out << '(' << tenths(p.x) << ", " << tenths(p.y) << ')';
  return out.str();
}

}  // namespace

void BasketballLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::BasketballController>();
  if (!game) return;
  std::ostringstream line;
  line << "Basketball: ";
  if (game::Basketball* ball = game->basketball.get()) {
    // Still means a velocity of exactly zero. With thrown it gives three states: in the air,
    // coming back, and at rest, and only the last can offer a throw.
    const bool still = ball->body && ball->body->velocity() == engine::Vector2{0, 0};
    line << "the ball " << (ball->thrown ? "in the air at " : "at ")
         << At(ball->transform()->position());
    if (!ball->thrown && !still) line << ", coming back";
    if (!ball->thrown && still && game->canClick)
      line << "; drag up from it more than 1 to throw: straight up throws straight, a slant "
              "sends it that way (at most 0.3 of its rise)";
    // With SalaryPerItem 5 and a multiplier of 3 this reads "streak x3 (a basket pays 15)".
    line << "; streak x" << ball->multiplier << " (a basket pays "
         << game->SalaryPerItem * ball->multiplier << ")";
  }
  if (game::BasketballGoal* goal = game->goal.get()) {
    line << "; the hoop at " << At(goal->transform()->position());
    if (goal->Gliding()) line << ", moving to " << At(goal->newPos);
  }
  if (game->alternative && game->LifeScore)
    line << "; score " << game->LifeScore->ScoreAmount() << ", lives " << game->LifeScore->Lives();
  lines.push_back(line.str());
}

void AddBasketballDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (!go.GetComponent<game::Basketball>()) return std::nullopt;
    return std::string("drag up from it to throw");
  });
  // The hoop and its score zone take no taps.
  view.AddNamer([](const engine::GameObject& go) -> std::optional<std::string> {
    // The empty name is an answer of its own, while nullopt leaves the object to others.
    if (go.GetComponent<game::BasketballGoal>() || go.GetComponent<game::BasketballScoreTrigger>())
      return std::string();
    return std::nullopt;
  });
}

}  // namespace trekvale
