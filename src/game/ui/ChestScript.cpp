/*
 * Keeps the flag in the current World's state, so it belongs to that World and starts false.
 */
#include "game/ui/ChestScript.h"

#include "engine/World.h"

namespace game {
namespace {
struct ChestScriptState {
  bool claiming = false;
};
}  // namespace

bool& ChestScript::Claiming() {
  return engine::World::Current().State<ChestScriptState>().claiming;
}

}  // namespace game
