#pragma once
// Carried by some city objects; it does nothing.
#include "engine/Behaviour.h"

namespace game {

class PlayerController : public engine::Behaviour {};

}  // namespace game
