#pragma once
// The start scene's front: the splash logos and jingle, and the login panel
// with its registration and restore views. Built into the start scene and
// wired into its driver's fields.
#include "engine/Transform.h"

namespace game {

class StartupScript;

// Creates the splash, the splash jingle, the button panel (hidden until
// start-up shows it), the registration logic, the social-network icon and
// the save-progress label under `root`, and sets the matching fields of
// `startup`.
void BuildStartScreen(StartupScript& startup, engine::Transform* root);

}  // namespace game
