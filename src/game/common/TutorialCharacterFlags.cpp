/*
 * Keeps the flag in the current World's state and returns a reference, so callers can read and set
 * it.
 */
#include "game/common/TutorialCharacterFlags.h"

#include "engine/World.h"

namespace game {
namespace {
struct CharacterFlags {
  bool shown = false;
};
}  // namespace

bool& TutorialCharacterFlags::Shown() {
  return engine::World::Current().State<CharacterFlags>().shown;
}

}  // namespace game
