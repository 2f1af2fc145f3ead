/*
 * Passes a click to one program-wide hook with the friend's id and a start position above the
 * pinpoint.
 */
#include "game/city/WalkingPersonPinpointScript.h"

#include "engine/Debug.h"
#include "game/city/WalkingPersonScript.h"

namespace game {

WalkingPersonPinpointScript::Hooks& WalkingPersonPinpointScript::hooks() {
  static Hooks h;
  return h;
}

void WalkingPersonPinpointScript::Click() {
  if (!Person) {
    engine::Debug::LogWarning("Pinpoint " + name() + " belongs to no walker.");
    return;
  }
  // Calling an empty std::function would throw, so an unfilled hook ignores the click.
  if (hooks().openFriendPopup)
    hooks().openFriendPopup(Person->FacebookId,
                            transform()->position() + engine::Vector3(0, kPopupRise, 0));
}

}  // namespace game
