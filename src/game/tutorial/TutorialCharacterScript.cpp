/*
 * Clears the inherited on-screen flag as the component wakes.
 */
#include "game/tutorial/TutorialCharacterScript.h"

namespace game {

void TutorialCharacterScript::Awake() { Shown() = false; }

}  // namespace game
