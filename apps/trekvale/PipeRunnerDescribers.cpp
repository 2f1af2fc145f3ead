// The pipe runner as the text view tells it: the runner's speed and its
// angle round the tube, and the items coming up on the wall, each with how
// far ahead it is and how far round from the runner. Holding the right
// half of the screen turns the runner toward +, the left half toward -.
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <vector>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "game/minigames/action/piperunner/PipeGameController.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"
#include "game/minigames/action/piperunner/PipeGamePipeSystem.h"
#include "game/minigames/action/piperunner/PipeGamePlayer.h"
#include "game/minigames/action/piperunner/PipeGamePlayerCollision.h"

namespace trekvale {
namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// Items further ahead than this, or more of them, are left out.
constexpr float kLookAhead = 12;
constexpr size_t kMostItems = 6;

// Into (-180, 180].
float Signed(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

struct Ahead {
  float distance;
  float turn;
  const char* kind;
};

const char* Kind(const engine::GameObject& item) {
  if (item.GetComponent<game::PipeGameBlocker>()) return "blocker";
  if (item.GetComponent<game::PipeGameBooster>()) return "booster";
  return "gold";
}

// The items of the runner's segment and the one after it.
std::vector<Ahead> ItemsAhead(const game::PipeGamePlayer& player) {
  std::vector<Ahead> out;
  const game::PipeGamePipeSystem* system = player.pipeSystem;
  if (!system || system->pipes.size() < 3 || !player.currentPipe) return out;
  float start = -player.systemRotation / player.deltaToRotation;
  float turned = player.worldRotation;
  for (size_t p = 1; p <= 2; ++p) {
    const game::PipeGamePipe* pipe = system->pipes[p];
    if (!pipe || pipe->CurveRadius() <= 0) break;
    if (p == 2) turned += pipe->RelativeRotation();
    const float perLength = 360 / (2 * std::numbers::pi_v<float> * pipe->CurveRadius());
    for (engine::Transform* c : pipe->transform()->children()) {
      auto* item = c->gameObject()->GetComponent<game::PipeGameItem>();
      if (!item || !item->rotater || !Up(c->gameObject())) continue;
      const engine::Vector3 along = c->localRotation() * engine::Vector3{1, 0, 0};
      const float bend = std::atan2(-along.y, along.x) * kDegrees;
      const engine::Vector3 up = item->rotater->localRotation() * engine::Vector3{0, 1, 0};
      const float ring = std::atan2(up.z, up.y) * kDegrees;
      const float distance = start + bend / perLength;
      if (distance < -0.5f || distance > kLookAhead) continue;
      out.push_back(
          {distance, Signed(turned + ring - player.avatarRotation), Kind(*c->gameObject())});
    }
    start += pipe->CurveAngle() / perLength;
  }
  std::sort(out.begin(), out.end(),
            [](const Ahead& a, const Ahead& b) { return a.distance < b.distance; });
  if (out.size() > kMostItems) out.resize(kMostItems);
  return out;
}

}  // namespace

void PipeRunnerLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::PipeGameController>();
  if (!game || !game->player || !Up(game->player->gameObject())) return;
  const game::PipeGamePlayer& player = *game->player;
  std::ostringstream line;
  line << std::fixed << std::setprecision(1) << "Pipe runner: speed " << player.velocity << ", at "
       << player.avatarRotation << " degrees round the tube";
  if (game->isPaused) line << ", waiting";
  if (player.stunned && !game->isPaused) line << ", stunned";
  if (game->pCollision && game->pCollision->boosted) line << ", boosted (blockers break)";
  line << "; hold the right half (x >= 0) to turn +, the left half to turn -, 180 degrees a "
          "second; an item within 45 degrees is met";
  lines.push_back(line.str());
  std::ostringstream items;
  items << std::fixed << std::setprecision(1) << "Pipe runner ahead:";
  const std::vector<Ahead> ahead = ItemsAhead(player);
  if (ahead.empty()) items << " nothing";
  for (size_t i = 0; i < ahead.size(); ++i)
    items << (i ? ", " : " ") << ahead[i].kind << ' ' << ahead[i].distance << " on at "
          << std::showpos << ahead[i].turn << std::noshowpos;
  lines.push_back(items.str());
}

void AddPipeRunnerDescribers(TextView& /*view*/) {}

}  // namespace trekvale
