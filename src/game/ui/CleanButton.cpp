/*
 * Turns the press callbacks of PressFeedbackButton into an animator flag and a sound. Awake
 * prepares the animator that Held and Released then drive; both skip it if it is gone.
 */
#include "game/ui/CleanButton.h"

#include "engine/GameObject.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/AudioHandler.h"

namespace game {

void CleanButton::Awake() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  // Added when missing, so the object needs no animator of its own beforehand.
  if (!animator) animator = gameObject()->AddComponent<engine::Animator>();
  animator->set_controller(AnimatorControllers::Load(kControllerPath));
  animator->updateMode = engine::Animator::UpdateMode::UnscaledTime;
  ButtonAnimator = animator;
}

void CleanButton::Pressed() {
  AudioHandler* audio = AudioHandler::Instance();
  // Without an audio handler the press is silent, but the animation still plays, as it is driven
  // separately.
  if (!audio) return;
  if (isSmall)
    audio->PlaySmallButton(0.5f);
  else
    audio->PlaySecondaryButton(0.5f);
}

// Sliding off keeps the button down; only the release lifts it.
void CleanButton::Held(bool onObject) {
  if (onObject && ButtonAnimator) ButtonAnimator->SetBool(kMouseIsDown, true);
}

void CleanButton::Released() {
  if (ButtonAnimator) ButtonAnimator->SetBool(kMouseIsDown, false);
}

}  // namespace game
