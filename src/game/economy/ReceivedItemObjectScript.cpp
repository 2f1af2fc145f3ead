#include "game/economy/ReceivedItemObjectScript.h"

#include "game/economy/ReceivedItemScript.h"

namespace game {

void ReceivedItemObjectScript::Awake() { Handle("Clicked", &ReceivedItemObjectScript::Clicked); }

void ReceivedItemObjectScript::Clicked() {
  if (ReceivedItem) ReceivedItem->Clicked();
}

}  // namespace game
