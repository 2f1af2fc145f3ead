/*
 * Shows and hides a cover through its animator's "close" flag. Show and Hide set the flag and the
 * colliders at once, while Update times the closing and then deactivates the object.
 */
#include "game/minigames/framework/LoadingCover.h"

#include "engine/Animator.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"

namespace game {

namespace {

// The closing cover lets the taps through at once.
void TakeTaps(engine::GameObject* cover, bool take) {
  for (auto* collider : cover->GetComponents<engine::Collider2D>()) collider->set_enabled(take);
}

}  // namespace

void LoadingCover::Show(engine::GameObject* cover) {
  if (!cover) return;
  cover->SetActive(true);
  // Hide leaves the colliders off, so a cover shown again has to get them back.
  TakeTaps(cover, true);
  if (auto* animator = cover->GetComponent<engine::Animator>())
    animator->SetBool(kCloseParameter, false);
}

void LoadingCover::Hide(engine::GameObject* cover) {
  if (!cover) return;
  TakeTaps(cover, false);
  if (auto* animator = cover->GetComponent<engine::Animator>())
    animator->SetBool(kCloseParameter, true);
}

bool LoadingCover::Shown(const engine::GameObject* cover) {
  if (!cover || !cover->activeInHierarchy()) return false;
  const auto* animator = cover->GetComponent<engine::Animator>();
  return !animator || !animator->GetBool(kCloseParameter);
}

// The last closing left the count at its limit; without the reset the next one would end at once.
void LoadingCover::OnEnable() { closingFor_ = 0; }

void LoadingCover::Update() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator || !animator->GetBool(kCloseParameter)) {
    // Showing the cover again 0.2 s into a closing drops that time, so the next closing gets its
    // full length.
    closingFor_ = 0;
    return;
  }
  closingFor_ += static_cast<float>(engine::Time::deltaTime());
  if (closingFor_ >= kCloseSeconds) gameObject()->SetActive(false);
}

}  // namespace game
