/*
 * Runs the drag of the dart in hand. Update reads press and release while the controller's
 * canClick is set, and eases the dart towards a point above the finger that sways by timerX and
 * timerY. A background routine keeps redrawing the sway factors, and Release hands the position to
 * DartController before the dart slides back in.
 */
#include "game/minigames/action/dart/DartAmmo.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <random>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/dart/DartController.h"

namespace game {

void DartAmmo::Start() {
  if (!controller) controller = engine::FindObjectOfType<DartController>();
  collider = GetComponent<engine::Collider2D>();
  StartCoroutine(SetRandomness());
}

engine::Routine DartAmmo::SetRandomness() {
  for (;;) {
    std::uniform_real_distribution<float> draw(randomnessMin, randomnessMax);
    randomnessX = draw(engine::World::Current().random());
    randomnessY = draw(engine::World::Current().random());
    co_await engine::WaitForSeconds(randomnessInterval);
  }
}

engine::Camera* DartAmmo::Cam() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  return cam;
}

engine::Vector2 DartAmmo::FingerWorld() {
  engine::Camera* c = Cam();
  if (!c) return {0, 0};
  const engine::Vector3 p = c->ScreenToWorldPoint(engine::Input::mousePosition());
  return {p.x, p.y};
}

void DartAmmo::Update() {
  if (!controller || !controller->canClick) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    mousePosition = FingerWorld();
    if (collider && collider->OverlapPoint(mousePosition)) followMouse = true;
  }
  // Handled before the move below, so the throw uses the position the dart already had, not one
  // eased towards this frame's finger.
  if (engine::Input::GetMouseButtonUp(0) && followMouse) {
    followMouse = false;
    Release();
  }
  if (!followMouse) return;
  const engine::Vector2 finger = FingerWorld();
  // With randomnessX at 1 the sideways sway is at most 1 * 1.5 * 0.2 = 0.3 units, and at 0.5 half
  // that.
  const engine::Vector3 target{
      finger.x + std::cos(timerX) * randomnessX * kShakeScale * bobbingAmount,
      finger.y + kLift + std::sin(timerY) * randomnessY * kShakeScale * bobbingAmount, 0};
  // Once per frame, not by frame time: the hand's rhythm follows the frames.
  constexpr float kTwoPi = glm::two_pi<float>();
  timerX += bobbinSpeed * randomnessX;
  timerY += 2 * bobbinSpeed * randomnessY;
  if (timerX > kTwoPi) timerX -= kTwoPi;
  if (timerY > kTwoPi) timerY -= kTwoPi;
  // A 0.02 s frame covers a fifth of the gap; the clamp keeps frames over 0.1 s from overshooting
  // the target.
  const float step =
      std::clamp(static_cast<float>(engine::Time::deltaTime()) * kFollowRate, 0.0f, 1.0f);
  engine::Vector3 at = transform()->position();
  at.z = 0;
  at = glm::mix(at, target, step);
  at.z = 0;
  transform()->set_position(at);
}

void DartAmmo::Release() {
  // Must come first, since ReturnToStack moves the transform whose position is the aim.
  if (controller) controller->ThrowDart(transform()->position(), true);
  ReturnToStack();
}

void DartAmmo::ReturnToStack() {
  engine::Tweens::Kill(gameObject());
  transform()->set_localPosition(kStackEntry);
  engine::Tweens::MoveLocal(transform(), kStackRest, kStackSlideSeconds)
      .SetEase(engine::Ease::InOutSine);
  timerX = 0;
  timerY = 0;
}

}  // namespace game
