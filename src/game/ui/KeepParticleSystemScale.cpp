/*
 * Makes a particle system's start size and lifetime follow the world scale of its object. Update
 * multiplies remembered values, not the current ones, so the factor does not build up from frame
 * to frame.
 */
#include "game/ui/KeepParticleSystemScale.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void KeepParticleSystemScale::Awake() {
  ps = GetComponent<engine::ParticleSystem>();
  if (!ps) return;
  defaultLifetime = ps->main.startLifetime;
  defaultStartSize = ps->main.startSize;
  defaultScale = glm::length(transform()->lossyScale());
}

void KeepParticleSystemScale::Update() {
  if (!ps) {
    ps = GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    defaultLifetime = ps->main.startLifetime;
    defaultScale = glm::length(transform()->lossyScale());
  }
  // A zero baseline gives no ratio. Otherwise, growing from (1, 1, 1) to (2, 2, 2) makes f 2, and
  // a lifetime of 3 becomes 6.
  if (defaultScale == 0) return;
  const float f = glm::length(transform()->lossyScale()) / defaultScale;
  ps->main.startSize = defaultStartSize * f;
  ps->main.startLifetime = defaultLifetime * f;
}

}  // namespace game
