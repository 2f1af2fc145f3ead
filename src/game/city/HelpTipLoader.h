#pragma once
// Carried by some scenes; it does nothing.
#include "engine/Behaviour.h"

namespace game {

class HelpTipLoader : public engine::Behaviour {};

}  // namespace game
