/*
 * Moves the hoop to a given or random place by a coroutine that steps the kinematic body along a
 * smooth curve.
 */
#include "game/minigames/action/basketball/BasketballGoal.h"

#include <algorithm>
#include <glm/common.hpp>
#include <random>

#include "engine/Time.h"
#include "engine/World.h"

namespace game {

void BasketballGoal::Awake() {
  if (!body) body = GetComponent<engine::Rigidbody2D>();
}

void BasketballGoal::MoveToRandomPosition(float maxDistance) {
  auto& random = engine::World::Current().random();
  const float x = std::uniform_real_distribution<float>(-kMaxX, kMaxX)(random);
  const float y = std::uniform_real_distribution<float>(kMinY, kMaxY)(random);
  // The reach is measured from the court's middle, not from the hoop, and the draw is cut off, not
  // scaled. With a reach of 1, a draw of 3.2 becomes 1, and about three moves in four end exactly
  // at -1 or 1.
  MoveToPosition({std::clamp(x, -maxDistance, maxDistance), y, 0});
}

void BasketballGoal::MoveToPosition(engine::Vector3 pos) {
  newPos = pos;
  // Two glides at once would pull the hoop to and fro. The new one starts from wherever the old
  // one left it.
  if (glide_.running()) StopCoroutine(glide_);
  glide_ = StartCoroutine(smoothMove(transform()->position(), pos));
}

void BasketballGoal::MoveToStartPosition() { MoveToPosition(kStartPosition); }

engine::Routine BasketballGoal::smoothMove(engine::Vector3 current, engine::Vector3 target) {
  float elapsed = 0;
  for (;;) {
    co_await engine::WaitForFixedUpdate();
    // Capped so that t ends at exactly 1, where s is 1 too and the loop can finish.
    elapsed = std::min(elapsed + static_cast<float>(engine::Time::fixedDeltaTime()), kGlideSeconds);
    const float t = elapsed / kGlideSeconds;
    // Slow at both ends: a quarter of the time covers about 0.16 of the way, half the time covers
    // half.
    const float s = t * t * (3 - 2 * t);
    const engine::Vector3 at = glm::mix(current, target, s);
    if (body)
      body->MovePosition({at.x, at.y});
    else
      transform()->set_position(at);
    if (s >= 1) co_return;
  }
}

}  // namespace game
