#include "game/startup/FacebookActivator.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/common/Yielders.h"
#include "game/services/FacebookMethods.h"

namespace game {
namespace {
struct ActivatorSlot {
  engine::Ref<FacebookActivator> instance;
};
engine::Ref<FacebookActivator>& S() { return engine::World::Current().State<ActivatorSlot>().instance; }
}  // namespace

FacebookActivator* FacebookActivator::Instance() { return S().get(); }

void FacebookActivator::Activate() {
  FacebookMethods::ActivateApp();
  activated = true;
}

void FacebookActivator::Awake() {
  if (S() && S().get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  S() = this;
  // Resumes must be seen in every scene after the start scene too.
  engine::DontDestroyOnLoad(gameObject());
}

void FacebookActivator::Start() {
  if (S().get() != this) return;
  StartCoroutine(AllowResumeLater());
}

engine::Routine FacebookActivator::AllowResumeLater() {
  co_await Yielders::Get(kResumeDelaySeconds);
  if (activated) FacebookMethods::ActivateApp();
  allowResume = true;
}

void FacebookActivator::OnApplicationPause(bool paused) {
  if (paused || S().get() != this) return;
  if (allowResume && activated) FacebookMethods::ActivateApp();
}

}  // namespace game
