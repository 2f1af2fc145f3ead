#include "game/tutorial/TutorialCharacterScript.h"

#include "engine/World.h"

namespace game {
namespace {
struct CharacterFlags {
  bool shown = false;
};
}  // namespace

bool& TutorialCharacterScript::Shown() {
  return engine::World::Current().State<CharacterFlags>().shown;
}

void TutorialCharacterScript::Awake() { Shown() = false; }

}  // namespace game
