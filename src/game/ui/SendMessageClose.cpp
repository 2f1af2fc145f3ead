#include "game/ui/SendMessageClose.h"

namespace game {

void SendMessageClose::Awake() { Handle("Clicked", &SendMessageClose::Clicked); }

void SendMessageClose::Clicked() {
  if (objectToClose) objectToClose->SetActive(false);
}

}  // namespace game
