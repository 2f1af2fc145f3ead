/*
 * Finds the particle system on its own object if none was assigned, then destroys that whole
 * object once the system is dead.
 */
#include "game/minigames/action/slingshot/SlingshotAutoDestroyParticleSystem.h"

#include "engine/GameObject.h"

namespace game {

void SlingshotAutoDestroyParticleSystem::Awake() {
  if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void SlingshotAutoDestroyParticleSystem::Update() {
  if (ps && !ps->IsAlive()) engine::Destroy(gameObject());
}

}  // namespace game
