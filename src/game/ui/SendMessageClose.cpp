/*
 * Registers for the tap message in Awake; without a target the tap does nothing.
 */
#include "game/ui/SendMessageClose.h"

#include "game/common/Messages.h"

namespace game {

void SendMessageClose::Awake() { Handle(messages::kClicked, &SendMessageClose::Clicked); }

void SendMessageClose::Clicked() {
  if (objectToClose) objectToClose->SetActive(false);
}

}  // namespace game
