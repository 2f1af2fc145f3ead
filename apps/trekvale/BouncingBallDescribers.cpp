/*
 * Puts the pinball job into words for the text view. BouncingBallLines tells the board, then the
 * ball, then the aiming path if one is drawn, and adds nothing when no game is shown. The
 * describers registered below it explain the shoot and clear buttons. The ball line and the shoot
 * button use the same test for being ready: canShoot is set and the game is not paused.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallClearBoardButton.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"
#include "game/minigames/action/bouncingball/BouncingBallPinPlacement.h"
#include "game/minigames/action/bouncingball/BouncingBallShootButton.h"

namespace trekvale {
namespace {

// Every so many points of the aiming path is told.
constexpr int kPathStride = 10;

// Gives x and y to one decimal without z. The zero check keeps a value such as -0.04 from printing
// as "-0.0".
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

void BouncingBallLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::BouncingBallGameController>();
  if (!game) return;
  game::BouncingBallCannon* cannon = game->Cannon();
  std::ostringstream board;
  board << "Pinball: multiplier "
        << (game->GoldMultiplierText ? game->GoldMultiplierText->text : "") << "; the goal at "
        << (game->goal ? At(game->goal->position()) : "?");
  if (game->cannon) board << "; the cannon at " << At(game->cannon->position());
  // The pins are counted as the children of pinParent, so anything else put under it would count
  // as a pin.
  const int pins = game->pinParent ? game->pinParent->childCount() : 0;
  board << "; " << pins << (pins == 1 ? " pin" : " pins");
  lines.push_back(board.str());

  std::ostringstream ball;
  ball << "Pinball: ";
  // A ball in flight is recognised by an object of that name being found, and this goes before the
  // cannon's own state.
  if (engine::GameObject* flying = engine::GameObject::Find(game::BouncingBallCannon::kBallName))
    ball << "the ball in flight at " << At(flying->transform()->position())
         << (cannon && cannon->goalHit ? ", it has scored" : "");
  else if (cannon && cannon->canShoot && !game->isPaused)
    ball << "ready to shoot (force " << cannon->shootForce << ")";
  else
    ball << "no shooting now";
  // Placing pins is told apart from shooting, so this can follow any of the three texts above.
  if (game->pinner && game->pinner->canPlace)
    ball << "; tap X Y to place a pin (x above -5, not right of 5 and above 3.4)";
  lines.push_back(ball.str());

  if (cannon && cannon->liner && cannon->liner->positionCount() > 0) {
    std::ostringstream path;
    path << "Pinball: the aiming path";
    const auto& points = cannon->liner->positions();
    // With 25 points, those at 0, 10 and 20 are told. The first point is always among them, the
    // last only when its index is a multiple of the stride.
    for (size_t i = 0; i < points.size(); i += kPathStride) path << ' ' << At(points[i]);
    lines.push_back(path.str());
  }
}

void AddBouncingBallDescribers(TextView& view) {
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    if (!go.GetComponent<game::BouncingBallShootButton>()) return std::nullopt;
    game::BouncingBallGameController* game = game::BouncingBallGameController::instance();
    game::BouncingBallCannon* cannon = game ? game->Cannon() : nullptr;
    // A cannon is there only when the game is, so testing it first also covers the use of game
    // here.
    const bool ready = cannon && cannon->canShoot && !game->isPaused;
    return std::string(ready ? "fires the ball" : "not now");
  });
  view.AddDescriber([](const engine::GameObject& go) -> std::optional<std::string> {
    auto* clear = go.GetComponent<game::BouncingBallClearBoardButton>();
    if (!clear) return std::nullopt;
    // canClick decides first; the countdown only chooses between the two texts for a grey button.
    if (clear->canClick) return std::string("clears the pins, the multiplier back to 1");
    return std::string(clear->isCountingDown ? "grey, resting" : "grey");
  });
}

}  // namespace trekvale
