/*
 * Keeps the popup's ready flag in the current World, false at first and writable through the
 * returned reference.
 */
#include "game/arena/TrekvaleArenaPopup.h"

#include "engine/World.h"

namespace game {
namespace {
struct ArenaPopupState {
  bool readyToShow = false;
};
}  // namespace

bool& TrekvaleArenaPopup::readyToShow() {
  return engine::World::Current().State<ArenaPopupState>().readyToShow;
}

}  // namespace game
