/*
 * Turns a press, a drag and a release into a kick. Update takes a press that hits the ball, moves
 * the aim marker with the drag and calls Shoot on release, which reads the gauge, pushes the body,
 * sets the keeper to catching and starts the timed reset. aiming marks a drag in progress, and
 * canShoot stays false from the kick until Reset. Reset makes the ball playable again, clears the
 * controller's flags for the last kick and returns the keeper to its patrol.
 */
#include "game/minigames/action/soccer/SoccerGameBall.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/LookRotation.h"
#include "engine/Physics3D.h"
#include "game/minigames/action/soccer/SoccerGameController.h"
#include "game/minigames/action/soccer/SoccerGameGradient.h"
#include "game/minigames/action/soccer/SoccerGameKeeper.h"

namespace game {

SoccerGameBall::SoccerGameBall() {
  Handle(engine::kOnCollisionEnter, &SoccerGameBall::OnCollisionEnter);
}

bool SoccerGameBall::RayOrigin(engine::Vector3* origin, engine::GameObject** firstHit) const {
  engine::Camera* cam = controller ? controller->perspectiveCamera.get() : nullptr;
  if (!cam) return false;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  *origin = ray.origin;
  if (firstHit) {
    engine::RaycastHit hit;
    *firstHit = engine::Physics::Raycast(ray, hit) ? hit.collider->gameObject() : nullptr;
  }
  return true;
}

// Dragging down raises the aim; dragging sideways aims to the other side.
engine::Vector3 SoccerGameBall::Aim(engine::Vector3 from, float upFactor) const {
  // Ray origins move very little, hence the large factors: a drag of 0.05 down aims 3 high while
  // dragging (factor 60) but 4 high at the kick (factor 80). An upward drag gives 0.
  return {(startPos.x - from.x) * kSideFactor,
          std::clamp((startPos.y - from.y) * upFactor, 0.0f, kMaxAimHeight), kAimDepth};
}

void SoccerGameBall::PointAt(engine::Vector3 aim) {
  aimPosition = aim;
  if (!aimObject) return;
  engine::Transform* marker = aimObject->transform();
  marker->set_localPosition(aim);
  if (arrowObject) engine::LookAt(*arrowObject->transform(), marker->position());
}

void SoccerGameBall::Update() {
  engine::Transform* t = transform();
  if (footballShadow) {
    engine::Transform* s = footballShadow->transform();
    const engine::Vector3 p = t->position();
    s->set_position({p.x, s->position().y, p.z});
  }
  if (shadowMat) {
    const float y = t->localPosition().y;
    // Opaque up to a height of about 0.11 and gone from about 0.49; at 0.3 the alpha is about 1.3
    // - 0.8 = 0.5.
    shadowMat->set_alpha(std::clamp(kShadowFadeStart - y / kShadowFadeHeight, 0.0f, 1.0f));
  }
  const bool canClick = controller && controller->canClick;
  engine::Vector3 origin{0, 0, 0};
  if (engine::Input::GetMouseButtonDown(0) && canShoot && canClick) {
    engine::GameObject* first = nullptr;
    if (RayOrigin(&origin, &first)) {
      startPos = origin;
      if (first == gameObject()) {
        if (gradient) gradient->StartMoving();
        aiming = true;
        if (arrowObject) arrowObject->SetActive(true);
      }
    }
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    if (RayOrigin(&origin, nullptr)) endPos = origin;
    // EndGame clears aiming, so a drag still held at the time-out ends without a kick.
    if (aiming) {
      Shoot();
      if (arrowObject) arrowObject->SetActive(false);
      canShoot = false;
    }
  }
  if (aiming && RayOrigin(&origin, nullptr)) PointAt(Aim(origin, kAimUpFactor));
}

void SoccerGameBall::Shoot() {
  aiming = false;
  PointAt(Aim(endPos, kKickUpFactor));
  engine::Transform* t = transform();
  // The ball must face the marker before the push, which goes along its forward axis.
  if (aimObject) engine::LookAt(*t, aimObject->transform()->position());
  float value = 0;
  if (gradient) {
    gradient->StopMoving();
    value = gradient->value;
  }
  if (bounceSource) bounceSource->Play();
  // The weakest kick still has 30 % of full power.
  if (body)
    body->AddForce(t->forward() * (power * std::clamp(value + 0.1f, kWeakest, 1.0f)),
                   engine::ForceMode::Impulse);
  if (keeper) keeper->SetCatchState();
  StartCoroutine(resetAfter());
}

engine::Routine SoccerGameBall::resetAfter() {
  co_await engine::WaitForSeconds(kResetSeconds);
  Reset();
}

void SoccerGameBall::Reset() {
  // Ends the pending timed reset, so that an earlier reset by a goal or a zone isn't followed by
  // it. It also ends the bounce gap, which is why canBounceSoundPlay is restored by hand.
  StopAllCoroutines();
  canBounceSoundPlay = true;
  if (body) {
    body->set_velocity({0, 0, 0});
    body->set_angularVelocity({0, 0, 0});
  }
  PositionBall();
  if (body) body->AddForce(kSettleForce);
  aiming = false;
  canShoot = true;
  if (controller) {
    controller->scored = false;
    controller->canPlayMissed = true;
  }
  if (keeper) {
    keeper->SetIdleState();
    keeper->Reset();
  }
}

void SoccerGameBall::PositionBall() {
  const engine::Vector3 spawn =
      (controller ? controller->ballSpawnPos : engine::Vector3{}) + kSpawnLift;
  engine::Transform* t = transform();
  t->set_localPosition(spawn);
  t->set_localRotation(engine::Quaternion(1, 0, 0, 0));
  if (arrowObject) arrowObject->transform()->set_position(t->position());
}

void SoccerGameBall::OnCollisionEnter(const engine::Collision& collision) {
  if (canBounceSoundPlay) {
    if (bounceSource) bounceSource->Play();
    canBounceSoundPlay = false;
    StartCoroutine(BounceSoundGap());
  }
  if (collision.gameObject && collision.gameObject->name() == kKeeperName) {
    if (body) {
      // Stopping the ball first makes the rebound the same for a weak and a hard shot: up and away
      // from the goal.
      body->set_velocity({0, 0, 0});
      body->set_angularVelocity({0, 0, 0});
      body->AddForce(kSaveImpulse, engine::ForceMode::Impulse);
    }
    if (controller) controller->ShowSaveText();
  }
}

engine::Routine SoccerGameBall::BounceSoundGap() {
  co_await engine::WaitForSeconds(kBounceSoundGap);
  canBounceSoundPlay = true;
}

}  // namespace game
