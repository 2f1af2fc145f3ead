/*
 * Tells the state of a Pong game as one line: the score, then what can be done now. A describer
 * adds the tap hint to the restart object itself.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "game/minigames/action/pong/PongController.h"
#include "game/minigames/action/pong/PongRestart.h"

namespace trekvale {
namespace {

// Rounds before printing so that a small negative can be caught: -0.04 rounds to -0, which equals
// 0 and prints as "0.0", not "-0.0".
std::string Tenths(float v) {
  const float r = std::round(v * 10) / 10;
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << (r == 0 ? 0.0f : r);
  return out.str();
}

}  // namespace

void PongLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::PongController>();
  if (!game) return;
  std::ostringstream line;
  line << "Pong: you " << game->scoreLeft << ", computer " << game->scoreRight << " (first to "
       << game->winScore << "); earned " << game->currentCash;
  // The restart prompt is tested first, so while it is up it hides both the game-over text and the
  // positions.
  if (Shown<game::PongRestart>()) {
    line << "; tap to play";
  } else if (game->hasEnded) {
    line << "; game over";
  } else if (game->player && game->ball) {
    // Both positions are world positions, so the paddle's and the ball's heights can be compared
    // directly.
    const engine::Vector3 paddle = game->player->transform()->position();
    const engine::Vector3 ball = game->ball->transform()->position();
    line << "; your paddle at (" << Tenths(paddle.x) << ", " << Tenths(paddle.y)
         << "), the ball at (" << Tenths(ball.x) << ", " << Tenths(ball.y)
         << "); hold above or below your paddle to move it (hold X Y S)";
  }
  lines.push_back(line.str());
}

void AddPongDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (go.GetComponent<game::PongRestart>() && Up(&go)) return std::string("tap to play");
    return std::nullopt;
  });
}

}  // namespace trekvale
