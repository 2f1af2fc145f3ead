/*
 * Activates the assigned object when the component starts, if there is one.
 */
#include "game/city/InviteFriendsCityMenuItem.h"

namespace game {

void InviteFriendsCityMenuItem::Start() {
  if (ObjectToActivate) ObjectToActivate->SetActive(true);
}

}  // namespace game
