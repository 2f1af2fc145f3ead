#pragma once
// A component of the kit with nothing to do yet; scenes may carry it.
#include "engine/Behaviour.h"

namespace game {

class SimpleGameRotator : public engine::Behaviour {};

}  // namespace game
