#include "game/city/WalkingPersonPinpointScript.h"

#include "engine/Debug.h"
#include "game/city/WalkingPersonScript.h"
#include "game/passport/FriendPopupScript.h"

namespace game {

void WalkingPersonPinpointScript::Click() {
  if (!Person) {
    engine::Debug::LogWarning("Pinpoint " + name() + " belongs to no walker.");
    return;
  }
  FriendPopupScript::Show(Person->FacebookId,
                          transform()->position() + engine::Vector3(0, kPopupRise, 0));
}

}  // namespace game
