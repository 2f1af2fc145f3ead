#include "game/jobs/JobSpinnerSelectedJobOverlay.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "game/jobs/PostJobController.h"

namespace game {

JobSpinnerSelectedJobOverlay* JobSpinnerSelectedJobOverlay::Instance() {
  return engine::InstanceSlot<JobSpinnerSelectedJobOverlay>().get();
}

void JobSpinnerSelectedJobOverlay::Awake() {
  engine::InstanceSlot<JobSpinnerSelectedJobOverlay>() = this;
}

void JobSpinnerSelectedJobOverlay::GrantRespin() { engine::Destroy(gameObject()); }

void JobSpinnerSelectedJobOverlay::VideoEarnMoreEarned() {
  PostJobController::VideoExtraBoost() = true;
  videoEarned = true;
}

}  // namespace game
