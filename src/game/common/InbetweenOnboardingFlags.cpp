/*
 * Backs FromTravel with a record in the current world's state, so each world holds its own flag.
 */
#include "game/common/InbetweenOnboardingFlags.h"

#include "engine/World.h"

namespace game {
namespace {

struct OnboardingFlags {
  bool fromTravel = false;
};

}  // namespace

bool& InbetweenOnboardingFlags::FromTravel() {
  return engine::World::Current().State<OnboardingFlags>().fromTravel;
}

}  // namespace game
