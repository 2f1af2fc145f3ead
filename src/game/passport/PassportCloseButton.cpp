#include "game/passport/PassportCloseButton.h"

#include "engine/GameObject.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {

void PassportCloseButton::Clicked() {
  ReceivedCityStar::Shown() = false;
  auto* popup = gameObject()->GetComponentInParent<Popup>();
  PopupsManager* stack = PopupsManager::Existing();
  if (popup && stack) stack->ClosePopup(popup->gameObject(), popup->ShouldCache);
}

}  // namespace game
