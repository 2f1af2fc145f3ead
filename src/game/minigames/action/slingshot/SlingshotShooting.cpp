/*
 * Turns a press, drag and release into a throw. Update tracks the pull and moves stone and pouch,
 * Shoot gives the stone its impulse and flight settings, and Reset undoes these after a fixed
 * time. The stone's velocity doubles as the state: a new pull is possible only while it is exactly
 * zero.
 */
#include "game/minigames/action/slingshot/SlingshotShooting.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/slingshot/SlingshotAmmo.h"
#include "game/minigames/action/slingshot/SlingshotAudioController.h"
#include "game/minigames/action/slingshot/SlingshotGameController.h"

namespace game {

void SlingshotShooting::Awake() {
  Handle(kReset, &SlingshotShooting::Reset);
  if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
  if (!circleCollider) circleCollider = GetComponent<engine::Collider2D>();
}

void SlingshotShooting::Start() {
  // Taken before the first shot shrinks the picture; Reset restores it.
  if (stoneSprite) startScale = stoneSprite->localScale();
}

engine::Camera* SlingshotShooting::Cam() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  return cam;
}

engine::Vector3 SlingshotShooting::PointerWorld() {
  engine::Camera* c = Cam();
  return c ? c->ScreenToWorldPoint(engine::Input::mousePosition()) : engine::Vector3{0, 0, 0};
}

void SlingshotShooting::Update() {
  if (paused || !rb2d || rb2d->velocity() != engine::Vector2{0, 0}) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    startPos = PointerWorld();
    if (touchCollider && touchCollider->OverlapPoint({startPos.x, startPos.y})) aiming = true;
  }
  if (!aiming) return;
  if (!startedAiming) {
    startedAiming = true;
    if (audioController) audioController->PlayStretchSound();
  }
  // Updated only while the button is held, so the release uses the last held point.
  if (engine::Input::GetMouseButton(0)) endPos = PointerWorld();

  engine::Transform* t = transform();
  engine::Vector3 at = t->position();
  const engine::Vector2 pull{endPos.x - startPos.x, endPos.y - startPos.y};
  if (glm::length(pull) < kPullRadius) {
    // At 60 frames a second the stone covers 15 / 60 = a quarter of the remaining way per frame.
    // The cap of 1 keeps a frame longer than 1/15 s from overshooting the finger.
    const float step = std::min(kFollowRate * static_cast<float>(engine::Time::deltaTime()), 1.0f);
    at = glm::mix(at, engine::Vector3{endPos.x, endPos.y, at.z}, step);
  } else {
    // The pull stops on a circle around the point first touched.
    const engine::Vector2 edge =
        engine::Vector2{startPos.x, startPos.y} + glm::normalize(pull) * kPullRadius;
    // Touched at (0, -3.6) and dragged to (0, -8.6), the pull of 5 is cut to 3 and the stone sits
    // at (0, -6.6).
    at = {edge.x, edge.y, at.z};
  }
  t->set_position(at);
  if (bag) bag->set_position(at + kPouchBelowStone);
  if (engine::Input::GetMouseButtonUp(0)) Shoot();
}

void SlingshotShooting::Shoot() {
  if (circleCollider) circleCollider->isTrigger = false;
  if (stoneSprite)
    scaleID =
        engine::Tweens::Scale(stoneSprite, kFlightScale, kFlightScaleSeconds).SetEase(scaleType);
  if (rb2d) rb2d->gravityScale = kFlightGravity;
  startedAiming = false;
  aiming = false;
  thrown = true;

  // Without a startTransform the direction below comes out as zero and the stone gets no push.
  const engine::Vector3 rest =
      startTransform ? startTransform->position() : transform()->position();
  const engine::Vector3 pouch = bag ? bag->position() : rest;
  // A full pull straight down leaves the pouch about 3.26 from rest: (3.26 + 1) * 1.6 = 6.8, under
  // the cap of 10. The direction is not normalized, so the length of the pull counts there a
  // second time.
  power = std::min((glm::distance(rest, pouch) + 1) * powerMultiplier, kMostPower);
  direction = rest - transform()->position();
  if (audioController) audioController->PlayShootSound();
  if (rb2d) {
    rb2d->AddForce(engine::Vector2{direction.x, direction.y} * power, engine::ForceMode2D::Impulse);
    if (bagrb2d) bagrb2d->set_velocity(rb2d->velocity() * kPouchFollow);
  }
  if (controller && controller->ammo) controller->ammo->GiveAmmo();
  // Must stay longer than the 1.3 s scale tween, which would otherwise go on shrinking the picture
  // after Reset restored it.
  Invoke(kReset, kResetSeconds);
}

void SlingshotShooting::Reset() {
  if (controller) {
    controller->goldMultiplier = 0;
    controller->bonusGold = 0;
  }
  if (circleCollider) circleCollider->isTrigger = true;
  thrown = false;
  if (startTransform) transform()->set_position(startTransform->position());
  if (rb2d) {
    // Zero velocity is what lets Update accept the next press, and with gravity off the stone then
    // stays at rest.
    rb2d->set_velocity({0, 0});
    rb2d->gravityScale = 0;
  }
  if (stoneSprite) stoneSprite->set_localScale(startScale);
}

}  // namespace game
