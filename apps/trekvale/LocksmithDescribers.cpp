/*
 * Writes the lock game's line: both angles, the dot's speed and what a tap would do at this
 * moment.
 */
#include <cmath>
#include <sstream>

#include "ActionGameDescribers.h"
#include "Shown.h"
#include "game/minigames/action/locksmith/LocksmithController.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"

namespace trekvale {

void LocksmithLines(std::vector<std::string>& lines) {
  auto* game = Shown<game::LocksmithController>();
  // The dot and the pin are both dereferenced below, so no line is written until both exist.
  if (!game || !game->locksmithDot || !game->locksmithPin) return;
  const game::LocksmithDot& dot = *game->locksmithDot;
  std::ostringstream line;
  line << "Lock: the dot at " << std::lround(game::LocalAngle(*dot.transform())) << "°, the pin at "
       << std::lround(game::LocalAngle(*game->locksmithPin->transform())) << "°; the dot turns "
       << std::lround(dot.speed) << "° a second";
  // Tested before the dot's place, so a green dot is not offered while taps do not count.
  if (!game->canClick)
    line << "; taps pick nothing now";
  else if (dot.IsInsideDot())
    line << "; the dot is green: tap X Y picks the lock now";
  else
    line << "; the dot is white: a tap now misses and stops it";
  lines.push_back(line.str());
}

// A tap anywhere picks, so no object of the game has a tap of its own.
void AddLocksmithDescribers(TextView& /*view*/) {}

}  // namespace trekvale
