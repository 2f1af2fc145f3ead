/*
 * Shows one of two objects for a state and reads the state back from the active one.
 */
#include "game/services/ToggleButton.h"

namespace game {

void ToggleButton::SetState(bool state) {
  if (ActiveObject) ActiveObject->SetActive(state);
  if (InactiveObject) InactiveObject->SetActive(!state);
}

bool ToggleButton::IsOn() const { return ActiveObject && ActiveObject->activeSelf(); }

}  // namespace game
