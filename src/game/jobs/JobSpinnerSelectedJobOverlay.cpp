#include "game/jobs/JobSpinnerSelectedJobOverlay.h"

#include "engine/World.h"
#include "engine/GameObject.h"
#include "game/jobs/PostJobController.h"

namespace game {
namespace {

struct JobSpinnerSelectedJobOverlaySlot {
  engine::Ref<JobSpinnerSelectedJobOverlay> instance;
};

engine::Ref<JobSpinnerSelectedJobOverlay>& Slot() { return engine::World::Current().State<JobSpinnerSelectedJobOverlaySlot>().instance; }

}  // namespace

JobSpinnerSelectedJobOverlay* JobSpinnerSelectedJobOverlay::Instance() { return Slot().get(); }

void JobSpinnerSelectedJobOverlay::Awake() { Slot() = this; }

void JobSpinnerSelectedJobOverlay::GrantRespin() { engine::Destroy(gameObject()); }

void JobSpinnerSelectedJobOverlay::VideoEarnMoreEarned() {
  PostJobController::VideoExtraBoost() = true;
  videoEarned = true;
}

}  // namespace game
