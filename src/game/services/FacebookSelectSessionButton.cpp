/*
 * Passes a click to the dialog it refers to as the device or server choice; with no dialog or
 * another connect type the click does nothing.
 */
#include "game/services/FacebookSelectSessionButton.h"

#include "game/services/FacebookSelectSession.h"
#include "game/ui/RaycastHandler.h"

namespace game {

void FacebookSelectSessionButton::Awake() {
  Handle(RaycastHandler::kClicked, &FacebookSelectSessionButton::Clicked);
}

void FacebookSelectSessionButton::Clicked() {
  FacebookSelectSession* dialog = SelectSession.get();
  if (!dialog) return;
  if (ConnectType == FbConnectType::Device)
    dialog->KeepDeviceUser();
  else if (ConnectType == FbConnectType::Server)
    dialog->KeepServerUser();
}

}  // namespace game
