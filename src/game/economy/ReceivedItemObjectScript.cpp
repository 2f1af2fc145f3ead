/*
 * Passes a tap on the picture to its overlay, whose clicked flag ignores repeats.
 */
#include "game/economy/ReceivedItemObjectScript.h"

#include "game/common/Messages.h"
#include "game/economy/ReceivedItemScript.h"

namespace game {

void ReceivedItemObjectScript::Awake() {
  Handle(messages::kClicked, &ReceivedItemObjectScript::Clicked);
}

void ReceivedItemObjectScript::Clicked() {
  if (ReceivedItem) ReceivedItem->Clicked();
}

}  // namespace game
