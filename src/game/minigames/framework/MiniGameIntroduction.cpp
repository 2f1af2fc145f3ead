/*
 * Leaves the start of the game to the animator: Close just sets a bool, and "StartGame" goes out
 * when the hide state raises its event.
 */
#include "game/minigames/framework/MiniGameIntroduction.h"

#include "engine/Animator.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

void MiniGameIntroduction::Awake() { Handle(kHiddenEvent, &MiniGameIntroduction::Hidden); }

void MiniGameIntroduction::SetIntroContainer(const std::string& introText,
                                             const std::string& jobDescription,
                                             engine::GameObject* controller) {
  if (IntroTitle && !introText.empty()) IntroTitle->text = introText;
  if (IntroText && !jobDescription.empty()) IntroText->text = jobDescription;
  Controller = controller;
  gameObject()->SetActive(true);
}

void MiniGameIntroduction::Close() {
  // The animator has to sit on this same object; without one, Close has no effect.
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kHideParameter, true);
}

void MiniGameIntroduction::Hidden() {
  if (Controller) Controller->SendMessage(MiniGameBehaviour::kStartGame);
}

}  // namespace game
