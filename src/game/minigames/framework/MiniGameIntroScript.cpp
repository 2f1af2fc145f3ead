/*
 * Ties the start buttons to its own object's active state, so enabling the object again holds them
 * back again.
 */
#include "game/minigames/framework/MiniGameIntroScript.h"

namespace game {

void MiniGameIntroScript::Awake() {
  Handle(kIntroFinishedEvent, &MiniGameIntroScript::IntroFinished);
}

void MiniGameIntroScript::OnEnable() {
  if (StartButtons) StartButtons->SetActive(false);
}

void MiniGameIntroScript::IntroFinished() {
  gameObject()->SetActive(false);
  if (StartButtons) StartButtons->SetActive(true);
}

}  // namespace game
