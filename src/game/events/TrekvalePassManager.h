#pragma once
// The season pass; for now the mission scores other screens add to.
#include <cstdint>

#include "game/common/UserPassMissionType.h"

namespace game {

class TrekvalePassManager {
 public:
  // Loads the season-pass data once per run; later calls do nothing.
  static void Init();
  // Init has run.
  static bool Initiated();

  // Adds the amount to every unfinished mission of that type while the
  // pass and its missions run; nothing otherwise.
  static void CollectMissionScores(UserPassMissionType type, int64_t amount);
};

}  // namespace game
