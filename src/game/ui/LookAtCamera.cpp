/*
 * Converts the wanted world rotation into the parent's space and blends the local rotation towards
 * it by 5 times the frame time.
 */
#include "game/ui/LookAtCamera.h"

#include "engine/LookRotation.h"
#include "engine/Time.h"

namespace game {

void LookAtCamera::Update() {
  if (!cam) return;
  engine::Transform* t = transform();
  engine::Vector3 towards = cam->transform()->position() - t->position();
  // At zero distance there is no direction to face.
  if (glm::dot(towards, towards) <= 0) return;
  engine::Quaternion world = engine::LookRotation(towards);
  engine::Quaternion local = t->parent() ? glm::inverse(t->parent()->rotation()) * world : world;
  t->set_localRotation(engine::LerpRotation(
      t->localRotation(), local, kTurnRate * static_cast<float>(engine::Time::deltaTime())));
}

}  // namespace game
