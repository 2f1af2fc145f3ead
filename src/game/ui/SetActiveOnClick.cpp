/*
 * Shows the target before hiding the button; a missing target does not keep the button from
 * hiding.
 */
#include "game/ui/SetActiveOnClick.h"

#include "game/common/Messages.h"

namespace game {

void SetActiveOnClick::Awake() { Handle(messages::kClicked, &SetActiveOnClick::Clicked); }

void SetActiveOnClick::Clicked() {
  if (ObjectToSetActive) ObjectToSetActive->SetActive(true);
  if (setThisButtonInactive) gameObject()->SetActive(false);
}

}  // namespace game
