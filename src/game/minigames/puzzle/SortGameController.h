#pragma once
// The sort game's controller. For now only its presence counts: a job
// ended in a scene that holds one loads the player's city, as a mini game
// does.
#include "engine/Behaviour.h"

namespace game {

class SortGameController : public engine::Behaviour {};

}  // namespace game
