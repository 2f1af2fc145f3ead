/*
 * Stands behind ActivitySpinner::Current, noting calls instead of drawing; its one instance per
 * world lives in the world's state, so a new world starts with an empty record.
 */
#include "platform/ActivitySpinnerStandIn.h"

#include "engine/World.h"

namespace platform {

ActivitySpinner& ActivitySpinner::Current() { return ActivitySpinnerStandIn::Current(); }

ActivitySpinnerStandIn& ActivitySpinnerStandIn::Current() {
  return engine::World::Current().State<ActivitySpinnerStandIn>();
}

void ActivitySpinnerStandIn::Start() {
  spinning_ = true;
  calls_.Record(kStartCall);
}

void ActivitySpinnerStandIn::Stop() {
  spinning_ = false;
  calls_.Record(kStopCall);
}

}  // namespace platform
