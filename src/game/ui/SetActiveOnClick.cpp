#include "game/ui/SetActiveOnClick.h"

namespace game {

void SetActiveOnClick::Awake() { Handle("Clicked", &SetActiveOnClick::Clicked); }

void SetActiveOnClick::Clicked() {
  if (ObjectToSetActive) ObjectToSetActive->SetActive(true);
  if (setThisButtonInactive) gameObject()->SetActive(false);
}

}  // namespace game
