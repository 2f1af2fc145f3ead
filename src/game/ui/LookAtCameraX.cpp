/*
 * Lets LookAt write the full turn, corrects its roll in Euler angles, then blends from the
 * rotation held before. The lookTowardsSpace flag is shared by all instances.
 */
#include "game/ui/LookAtCameraX.h"

#include "engine/Camera.h"
#include "engine/LookRotation.h"
#include "engine/Time.h"

namespace game {

bool LookAtCameraX::lookTowardsSpace = false;

void LookAtCameraX::Start() {
  engine::GameObject* pivot = engine::GameObject::Find(kCameraPivot);
  if (!pivot) return;
  if (auto* camera = pivot->GetComponentInChildren<engine::Camera>()) cam = camera->gameObject();
}

void LookAtCameraX::OnEnable() {
  // Lowers the blend rate from 5 to 2: in a frame of 0.02 s the step drops from 0.1 to 0.04.
  Invoke(
      "SlowDown", [this] { lerp = kSlowLerp; }, 1);
}

void LookAtCameraX::Update() {
  if (!cam) return;
  engine::Transform* t = transform();
  // Saved first because LookAt overwrites the rotation the blend must start from.
  engine::Quaternion before = t->localRotation();
  engine::LookAt(*t, cam->transform()->position());
  engine::Vector3 euler = t->localEulerAngles();
  if (!lookTowardsSpace) {
    euler.z = 90;
  } else {
    engine::Transform* grandparent = t->parent() ? t->parent()->parent() : nullptr;
    if (grandparent && grandparent->localPosition().y < 0) euler.z -= 200;
  }
  t->set_localEulerAngles(euler);
  engine::Quaternion wanted = t->localRotation();
  t->set_localRotation(
      engine::LerpRotation(before, wanted, lerp * static_cast<float>(engine::Time::deltaTime())));
}

}  // namespace game
