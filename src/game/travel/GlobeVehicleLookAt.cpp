#include "game/travel/GlobeVehicleLookAt.h"

#include <utility>

namespace game {

// The drive under physics comes with the vehicle's own behaviour; until
// then a flight is moved by the trip alone and a route ends at once.
void GlobeVehicleLookAt::StartFlightObjectAnimation(float, bool) {}

void GlobeVehicleLookAt::AnimatePath(std::vector<engine::Ref<engine::GameObject>>,
                                     std::function<void()> callbackDone) {
  if (callbackDone) std::move(callbackDone)();
}

}  // namespace game
