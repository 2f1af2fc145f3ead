/*
 * Turns the running tyre minigame into text lines for the player. TyreLines reads the controllers
 * and the tyre that are live at the moment of the call and appends a state line, the obstacles
 * ahead and the tap hint. Ahead works out the obstacles from the level's plan, moved by where the
 * level object stands on screen. Nothing is kept between calls.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "game/minigames/action/tyre/TyreContent.h"
#include "game/minigames/action/tyre/TyreGameController.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/action/tyre/TyreGameTrack.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"

namespace trekvale {
namespace {

// Rounds before printing so that a small negative such as -0.04 becomes zero, compares equal to 0
// and prints as "0.0", not "-0.0".
std::string Tenths(float v) {
  std::ostringstream out;
  const float r = std::round(v * 10) / 10;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << (r == 0 ? 0.0f : r);
  return out.str();
}

// The next few things the tyre meets on the level, by their x on screen,
// those already behind it left out.
std::string Ahead(const game::TyreGameLevelController& levels, float tyreX) {
  const auto& plans = game::TyreScene::Levels();
  if (levels.currentLevel >= static_cast<int>(plans.size()) || !levels.currentLevelObject)
    return "";
  const game::TyreScene::LevelPlan& plan = plans[static_cast<size_t>(levels.currentLevel)];
  // Plan positions are relative to the level object; adding its x makes them comparable with the
  // tyre's.
  const float shift = levels.currentLevelObject->transform()->position().x;
  std::ostringstream out;
  int told = 0;
  constexpr int kTold = 3;
  auto tell = [&](const std::string& what) {
    if (told < kTold) out << (told++ ? ", " : "") << what;
  };
  // A gap lies between two neighbouring ground pieces: one ending at 4, the next starting at 6 and
  // a shift of -3 give "from x 1.0 to 3.0".
  for (size_t i = 1; i < plan.ground.size(); ++i) {
    const float from = plan.ground[i - 1].to + shift;
    const float to = plan.ground[i].from + shift;
    // The far edge is compared, so a gap the tyre is over is still told.
    if (to > tyreX) tell("a gap from x " + Tenths(from) + " to " + Tenths(to));
  }
  for (float spike : plan.spikes)
    if (spike + shift > tyreX) tell("a spike at x " + Tenths(spike + shift));
  if (plan.goal + shift > tyreX) tell("the goal at x " + Tenths(plan.goal + shift));
  return out.str();
}

}  // namespace

void TyreLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::TyreGameController>();
  game::TyreGameLevelController* levels = game::TyreGameLevelController::instance();
  if (!game || !levels) return;
  const int count = static_cast<int>(levels->levels.size());
  std::ostringstream line;
  // currentLevel counts from 0; the minimum keeps the number within the count once the index has
  // reached it.
  line << "Tyre: level " << std::min(levels->currentLevel + 1, count) << " of " << count;
  game::TyreGameTyre* tyre = game::TyreGameTyre::instance();
  if (!tyre || !Up(tyre->gameObject())) {
    line << (game->Ended() ? "; play is over" : "; the track is on its way");
    lines.push_back(line.str());
    return;
  }
  const engine::Vector3 at = tyre->transform()->position();
  game::TyreGameLevelMovement* track = levels->Movement();
  if (!tyre->SpriteShown())
    line << "; the tyre is hidden";
  else
    line << "; the tyre at (" << Tenths(at.x) << ", " << Tenths(at.y) << ")"
         << (tyre->rb2d && tyre->rb2d->velocity().y > 0 ? " going up" : " coming down");
  line << (track && track->speed > 0 ? "; the track runs left" : "; the track stands");
  lines.push_back(line.str());
  const std::string ahead = Ahead(*levels, at.x);
  if (!ahead.empty()) lines.push_back("Ahead: " + ahead);
  lines.push_back(std::string("tap X Y slams the tyre down") +
                  (tyre->canDown ? "" : " (once it has touched the ground again)"));
}

// A tap anywhere slams the tyre, so no object of the game has a tap of its
// own.
void AddTyreDescribers(TextView& /*view*/) {}

}  // namespace trekvale
