/*
 * Keeps the flag in the current world's state, so its readers share one value.
 */
#include "game/city/MoveCityFirstTime.h"

#include "engine/World.h"

namespace game {
namespace {
struct MoveState {
  bool isMoving = false;
};
}  // namespace

bool& MoveCityFirstTime::IsMoving() { return engine::World::Current().State<MoveState>().isMoving; }

}  // namespace game
