/*
 * Keeps two flags in per-world state and hands them out by reference, so callers can read and set
 * them; Start clears both.
 */
#include "game/ui/MoveCityFirstTime.h"

#include "engine/World.h"

namespace game {
namespace {
struct MoveState {
  bool shouldMove = false;
  bool isMoving = false;
};
MoveState& Flags() { return engine::World::Current().State<MoveState>(); }
}  // namespace

bool& MoveCityFirstTime::ShouldMove() { return Flags().shouldMove; }
bool& MoveCityFirstTime::IsMoving() { return Flags().isMoving; }

void MoveCityFirstTime::Start() {
  ShouldMove() = false;
  IsMoving() = false;
}

}  // namespace game
