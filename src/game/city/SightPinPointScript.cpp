#include "game/city/SightPinPointScript.h"

#include "engine/World.h"

namespace game {
namespace {
struct SightCinematicState {
  bool pending = false;
};
}  // namespace

bool& SightPinPointScript::PendingCinematic() {
  return engine::World::Current().State<SightCinematicState>().pending;
}

}  // namespace game
