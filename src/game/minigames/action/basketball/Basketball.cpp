/*
 * Turns a drag on the ball into a physics throw and brings the ball back afterwards. Update
 * follows the pointer while aiming and calls Release once the drag is long enough; Throw then
 * hands the ball to the rigid body. When it has fallen out of the court, ResetPosition settles the
 * life and starts Return, which ends in reset. The controller's scored flag links the throw to
 * lives and multiplier, and reset clears it.
 */
#include "game/minigames/action/basketball/Basketball.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/basketball/BasketballController.h"
#include "game/minigames/framework/LifeScoreScript.h"

namespace game {

engine::Vector3 Basketball::ThrowDirection(engine::Vector3 from, engine::Vector3 to) {
  const engine::Vector3 d = to - from;
  const float angle = glm::degrees(std::atan2(d.y, d.x));
  // The sideways part shrinks as the drag nears vertical. A drag of (0.5, 1) is at about 63.4
  // degrees, so 0.5 * 1.05 * 0.295 gives about 0.155; a drag of (1, 1) gives 0.525 and is capped
  // at 0.3. The upward part is 1 whatever the drag's length.
  const float slant = d.x * kSlantGain * std::abs(1 - angle / 90);
  return {std::clamp(slant, -kMaxSlant, kMaxSlant), 1, d.z};
}

void Basketball::Awake() { Handle(engine::kOnCollisionEnter2D, &Basketball::OnCollisionEnter2D); }

void Basketball::Start() {
  if (!controller) controller = engine::FindObjectOfType<BasketballController>();
  body = GetComponent<engine::Rigidbody2D>();
  circleCollider = GetComponent<engine::CircleCollider2D>();
  if (!spriteRenderer)
    spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
  ResetPosition(false);
}

bool Basketball::Lives() const { return controller && controller->alternative; }

engine::Camera* Basketball::Cam() {
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  return cam;
}

engine::Vector3 Basketball::Pointer() {
  engine::Camera* c = Cam();
  // Without a camera the pointer counts as the ball's own position, so a drag measures zero and
  // never throws.
  if (!c) return transform()->position();
  engine::Vector3 p = c->ScreenToWorldPoint(engine::Input::mousePosition());
  p.z = 0;
  return p;
}

void Basketball::Update() {
  // An exact comparison works because reset sets the velocity to exactly zero. It also blocks a
  // new aim while the ball is still falling during Return, when thrown is already false.
  const bool still = body && body->velocity() == engine::Vector2{0, 0};
  if (!thrown && still && controller && controller->canClick) {
    if (engine::Input::GetMouseButtonDown(0)) {
      startPos = Pointer();
      // Keeps the grabbed point under the pointer, so the ball does not jump to centre on it.
      offset = transform()->position() - startPos;
      if (circleCollider && circleCollider->OverlapPoint({startPos.x, startPos.y})) aiming = true;
    }
    if (engine::Input::GetMouseButtonUp(0) && aiming) {
      aiming = false;
      reset();
    }
    if (aiming) {
      endPos = Pointer();
      CalculateDirection();
      // At 60 frames a second the ball covers a quarter of the remaining way each frame. The cap
      // at 1 stops it from overshooting on frames longer than 1/15 second.
      const float step =
          std::min(static_cast<float>(engine::Time::deltaTime()) * kFollowRate, 1.0f);
      engine::Vector3 at = transform()->position();
      const engine::Vector3 target = endPos + offset;
      at.x += (target.x - at.x) * step;
      at.y += (target.y - at.y) * step;
      transform()->set_position(at);
      if (distance > kReleaseDistance) Release();
    }
  }
  if (thrown && body && body->velocity().y < 0) {
    // Solid on the way down only: it passes rim and board rising.
    if (circleCollider) circleCollider->isTrigger = false;
    if (spriteRenderer) {
      engine::Vector3 local = spriteRenderer->transform()->localPosition();
      local.z = kFallingDepth;
      spriteRenderer->transform()->set_localPosition(local);
    }
    // ResetPosition clears thrown, so this fires once per throw.
    if (transform()->position().y < kOutBelow) ResetPosition(true);
  }
  if (basketballGlow && spriteRenderer) {
    engine::Vector3 at = spriteRenderer->transform()->position();
    at.z -= kGlowDepth;
    basketballGlow->transform()->set_position(at);
    basketballGlow->transform()->set_localScale(transform()->localScale());
  }
}

void Basketball::CalculateDirection() {
  distance = glm::length(endPos - startPos);
  direction = ThrowDirection(startPos, endPos);
}

void Basketball::Release() {
  aiming = false;
  scaleID.Kill();
  scaleID = engine::Tweens::Scale(transform(), kThrownScale, kShrinkSeconds).SetEase(scaleType);
  Throw();
}

void Basketball::Throw() {
  thrown = true;
  if (!body) return;
  body->gravityScale = kThrownGravity;
  body->AddForce({power * direction.x, power * direction.y}, engine::ForceMode2D::Impulse);
  // Turns the ball the way it flies: a throw to the right gets a negative, clockwise torque.
  body->AddTorque(power * direction.x / -5, engine::ForceMode2D::Impulse);
}

void Basketball::IncreaseMultiplier() {
  multiplier = std::clamp(multiplier + 1, 1, BasketballController::kMaxMultiplier);
}

void Basketball::ResetPosition(bool loseLife) {
  thrown = false;
  // Has to be decided here, before Return reaches reset, which clears scored.
  if (Lives() && loseLife && !controller->scored && controller->LifeScore)
    controller->LifeScore->LoseLife();
  StartCoroutine(Return());
}

engine::Routine Basketball::Return() {
  if (spriteRenderer)
    engine::Tweens::Alpha(spriteRenderer, 0, kFadeOutSeconds).SetEase(engine::Ease::InOutSine);
  // Longer than the 0.25 second fade-out, so the ball is invisible by the time reset moves it.
  co_await engine::WaitForSeconds(kHiddenSeconds);
  if (spriteRenderer)
    engine::Tweens::Alpha(spriteRenderer, 1, kFadeInSeconds).SetEase(engine::Ease::InOutSine);
  reset();
}

void Basketball::reset() {
  if (circleCollider) circleCollider->isTrigger = true;
  // A shrink still running would overwrite the full scale set below.
  scaleID.Kill();
  thrown = false;
  transform()->set_localScale({1, 1, 1});
  if (body) {
    body->set_velocity({0, 0});
    body->set_angularVelocity(0);
    body->gravityScale = 0;
  }
  if (spriteRenderer) {
    engine::Vector3 local = spriteRenderer->transform()->localPosition();
    local.z = kRestDepth;
    spriteRenderer->transform()->set_localPosition(local);
  }
  if (startTransform) transform()->set_position(startTransform->position());
  if (controller) {
    // Read before it is cleared; the other way round, every reset would drop the multiplier to 1.
    if (!controller->scored) multiplier = 1;
    controller->scored = false;
  }
}

void Basketball::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->name() == kGoalName && basketballBounce)
    basketballBounce->Play();
}

}  // namespace game
