// The penalty kick as the text view tells it. The field is 3D, seen
// through the game's perspective camera; its places are given in the tap
// camera's world units, where `drag` presses, so a drag from the ball's
// point kicks it.
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/Camera.h"
#include "engine/TextLabel.h"
#include "game/minigames/action/soccer/SoccerGameBall.h"
#include "game/minigames/action/soccer/SoccerGameController.h"
#include "game/minigames/action/soccer/SoccerGameGradient.h"
#include "game/minigames/action/soccer/SoccerGameKeeper.h"
#include "game/minigames/action/soccer/SoccerGameZones.h"

namespace trekvale {
namespace {

// Where a point of the field shows, in the tap camera's world units.
std::optional<engine::Vector2> OnTapCamera(const game::SoccerGameController& game,
                                           engine::Vector3 p) {
  // Two steps: the perspective camera turns the field point into a screen point, and the text view
  // turns that into the world units a drag uses. A missing camera or a screen z of 0 or less gives
  // no place.
  engine::Camera* cam = game.perspectiveCamera;
  if (!cam) return std::nullopt;
  const engine::Vector3 screen = cam->WorldToScreenPoint(p);
  if (screen.z <= 0) return std::nullopt;
  return TextView::ScreenToWorld({screen.x, screen.y});
}

// Takes the optional as it comes, so callers can print a place without testing it first; a missing
// one reads "(out of view)".
std::string Point(std::optional<engine::Vector2> p) {
  if (!p) return "(out of view)";
  std::ostringstream out;
  // Turns the -0 that a value such as -0.04 rounds to into a plain 0, which prints as 0.0.
  auto tenths = [](float v) {
    const float r = std::round(v * 10) / 10;
    return r == 0 ? 0.0f : r;
  };
  out << std::fixed << std::setprecision(1) << '(' << tenths(p->x) << ", " << tenths(p->y) << ')';
  return out.str();
}

}  // namespace

void SoccerLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::SoccerGameController>();
  if (!game || !game->ball) return;
  game::SoccerGameBall* ball = game->ball;
  std::ostringstream line;
  line << "Penalty: the Football at " << Point(OnTapCamera(*game, ball->transform()->position()));
  // The order matters: a ball being aimed is told as aimed whatever the other flags say, and
  // "ready" needs both canShoot and canClick. If the ball can shoot but clicks are refused, no
  // state is added.
  if (ball->aiming)
    line << ", aimed";
  else if (!ball->canShoot)
    line << ", kicked";
  else if (game->canClick)
    line << ", ready: drag from it and let go to kick (down aims higher, sideways aims to the "
            "other side; the power pin sweeps while you hold, full after 0.4 s)";
  if (game->ball->keeper)
    line << "; the GoalKeeper at "
         << Point(OnTapCamera(*game, game->ball->keeper->transform()->position()));
  if (game->goalTransform) {
    const engine::Vector3 g = game->goalTransform->position();
    // Opposite corners of the goal: 5.6 to each side of its transform, the second 3.6 higher, so
    // 11.2 by 3.6 on the field. Each corner is projected by itself, since perspective changes the
    // size on screen.
    line << "; the goal from " << Point(OnTapCamera(*game, g + engine::Vector3{-5.6f, 0, 0}))
         << " to " << Point(OnTapCamera(*game, g + engine::Vector3{5.6f, 3.6f, 0}));
  }
  if (game->scoreMultiplier && Up(game->scoreMultiplier->gameObject()))
    line << "; the x2 target at "
         << Point(OnTapCamera(*game, game->scoreMultiplier->transform()->position()));
  if (game->gradient)
    line << "; power gauge " << std::fixed << std::setprecision(2) << game->gradient->value;
  lines.push_back(line.str());
  // Pointers, so the loop reads the game's own fields. A result text that is up and has a label
  // becomes a line of its own after the status line.
  for (const auto* text : {&game->goalText, &game->timesTwoText, &game->saveText, &game->missText})
    if (Up(*text))
      if (auto* label = (*text)->GetComponent<engine::TextLabel>())
        lines.push_back("Penalty: " + label->text);
}

void AddSoccerDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (!go.GetComponent<game::SoccerGameBall>()) return std::nullopt;
    return std::string("drag from it to kick");
  });
}

}  // namespace trekvale
