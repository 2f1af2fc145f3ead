/*
 * Settles what happens to a dart at the end of its flight. CheckCollision schedules the test; a
 * miss drops itself, a hit searches its siblings in the pool for darts to drop, and fall animates
 * the drop and schedules Deactivate.
 */
#include "game/minigames/action/dart/Dart.h"

#include <glm/geometric.hpp>

#include "engine/Tween.h"

namespace game {

void Dart::Awake() { Handle("Deactivate", &Dart::Deactivate); }

engine::Transform* Dart::Visual() const {
  engine::Transform* t = transform();
  return t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

void Dart::CheckCollision(float delay, bool killSelf) {
  Invoke(
      "checkCollision", [this, killSelf] { checkCollision(killSelf); }, delay);
}

void Dart::checkCollision(bool killSelf) {
  // Returning here keeps a miss from knocking off others, however near it passes.
  if (killSelf) {
    fall();
    return;
  }
  engine::Transform* pool = transform()->parent();
  if (!pool) return;
  const engine::Vector3 here = transform()->position();
  for (engine::Transform* other : pool->children()) {
    if (other == transform() || !other->gameObject()->activeInHierarchy()) continue;
    auto* dart = other->gameObject()->GetComponent<Dart>();
    if (dart && glm::distance(other->position(), here) < kKnockOffDistance) dart->fall();
  }
}

void Dart::fall() {
  engine::Vector3 to = transform()->localPosition();
  to.y -= kFallDrop;
  engine::Tweens::MoveLocal(transform(), to, kFallSeconds).SetEase(engine::Ease::InSine);
  if (engine::Transform* visual = Visual())
    engine::Tweens::RotateLocal(visual, {0, 0, 180}, kFallSeconds).SetEase(engine::Ease::InOutSine);
  // Later than the 0.8 s fall, so the dart has finished dropping before it vanishes.
  Invoke("Deactivate", kDeactivateAfter);
}

void Dart::Deactivate() { gameObject()->SetActive(false); }

void Dart::OnDisable() { CancelInvoke(); }

}  // namespace game
