/*
 * Drives a sprite button's press animation and sound. Awake makes sure there is an animator and
 * gives it a controller by path; the press hooks then switch one bool on it.
 */
#include "game/ui/AdvancedButton.h"

#include "engine/GameObject.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/AudioHandler.h"

namespace game {

void AdvancedButton::Awake() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator) animator = gameObject()->AddComponent<engine::Animator>();
  // Load gives null for an unregistered path, so the controller must be registered before the
  // button wakes.
  animator->set_controller(AnimatorControllers::Load(kControllerPath));
  ButtonAnimator = animator;
}

void AdvancedButton::Pressed() {
  // Plays at half volume, and stays silent when there is no sound hub.
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySecondaryButton(0.5f);
}

// Sliding off keeps the button down; only the release lifts it.
void AdvancedButton::Held(bool onObject) {
  if (onObject && ButtonAnimator) ButtonAnimator->SetBool(kMouseIsDown, true);
}

void AdvancedButton::Released() {
  if (ButtonAnimator) ButtonAnimator->SetBool(kMouseIsDown, false);
}

}  // namespace game
