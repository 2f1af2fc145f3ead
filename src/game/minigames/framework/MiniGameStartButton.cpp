/*
 * A click message reaches Clicked through the handler bound in Awake and closes the linked intro
 * panel, if there is one.
 */
#include "game/minigames/framework/MiniGameStartButton.h"

#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameIntroduction.h"

namespace game {

void MiniGameStartButton::Awake() { Handle(messages::kClicked, &MiniGameStartButton::Clicked); }

void MiniGameStartButton::Clicked() {
  if (Intro) Intro->Close();
}

}  // namespace game
