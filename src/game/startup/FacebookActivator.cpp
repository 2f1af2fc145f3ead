/*
 * Reports app activations from a single surviving object, steered by two flags. Activate reports
 * at once and sets `activated`; the coroutine begun in Start opens `allowResume` two seconds
 * later, and a resume is reported when both are set.
 */
#include "game/startup/FacebookActivator.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "game/common/Yielders.h"
#include "game/services/FacebookMethods.h"

namespace game {

FacebookActivator* FacebookActivator::Instance() {
  return engine::InstanceSlot<FacebookActivator>().get();
}

void FacebookActivator::Activate() {
  FacebookMethods::ActivateApp();
  activated = true;
}

void FacebookActivator::Awake() {
  auto& slot = engine::InstanceSlot<FacebookActivator>();
  // The first activator keeps the slot. The duplicate may still get callbacks before it is gone,
  // hence the Instance() checks in Start and OnApplicationPause.
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  // Resumes must be seen in every scene after the start scene too.
  engine::DontDestroyOnLoad(gameObject());
}

void FacebookActivator::Start() {
  if (Instance() != this) return;
  StartCoroutine(AllowResumeLater());
}

engine::Routine FacebookActivator::AllowResumeLater() {
  co_await Yielders::Get(kResumeDelaySeconds);
  // Consent given at 1 s is reported by Activate then, and once more here at 2 s.
  if (activated) FacebookMethods::ActivateApp();
  allowResume = true;
}

void FacebookActivator::OnApplicationPause(bool paused) {
  if (paused || Instance() != this) return;
  if (allowResume && activated) FacebookMethods::ActivateApp();
}

}  // namespace game
