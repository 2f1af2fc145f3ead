#pragma once
// The image game's controller. For now only its presence counts: a job
// ended in a scene that holds one loads the player's city, as a mini game
// does.
#include "engine/Behaviour.h"

namespace game {

class ImageGameController : public engine::Behaviour {};

}  // namespace game
