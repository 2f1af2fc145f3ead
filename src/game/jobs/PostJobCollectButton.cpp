/*
 * Holds the button dim and dead to taps from each enabling until ActivateButton is called. Both
 * methods set the mayClick flag, the collider and the fade together, so the three must be changed
 * together.
 */
#include "game/jobs/PostJobCollectButton.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/common/AlphaScript.h"

namespace game {
namespace {

// Adds a fader on first use, so the button can be built without one.
AlphaScript* Fader(engine::GameObject* go) {
  auto* fader = go->GetComponent<AlphaScript>();
  return fader ? fader : go->AddComponent<AlphaScript>();
}

}  // namespace

void PostJobCollectButton::OnEnable() {
  mayClick = false;
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(false);
  Fader(gameObject())->Animate(1, kDimAlpha, kFadeSeconds);
}

void PostJobCollectButton::ActivateButton() {
  Fader(gameObject())->Animate(kDimAlpha, 1, kFadeSeconds);
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->set_enabled(true);
    animator->SetTrigger(kFakeClick);
  }
  mayClick = true;
  if (auto* area = GetComponent<engine::Collider2D>()) area->set_enabled(true);
}

}  // namespace game
