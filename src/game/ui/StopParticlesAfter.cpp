/*
 * Finds or accepts a particle system, plays it and stops it from a coroutine; without one it logs
 * an error and disables itself.
 */
#include "game/ui/StopParticlesAfter.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/common/Yielders.h"

namespace game {

void StopParticlesAfter::Start() {
  if (!ps) ps = GetComponent<engine::ParticleSystem>();
  if (!ps) {
    engine::Debug::LogError(kNoParticles);
    set_enabled(false);
    return;
  }
  ps->Play();
  StartCoroutine(StopLater());
}

engine::Routine StopParticlesAfter::StopLater() {
  co_await Yielders::Get(time);
  // The system may have been destroyed during the wait.
  if (engine::ParticleSystem* p = ps.get()) p->Stop();
}

}  // namespace game
