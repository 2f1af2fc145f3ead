#pragma once
// The hints between the tutorial's steps. For now only its flags, which
// the tourist center sets after a trip.
#include "engine/Behaviour.h"
#include "game/common/InbetweenOnboardingFlags.h"

namespace game {

class InbetweenOnboardingHelper : public engine::Behaviour, public InbetweenOnboardingFlags {};

}  // namespace game
