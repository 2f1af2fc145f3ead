#include "game/ui/ClickedSetPopupClose.h"

#include "engine/GameObject.h"

namespace game {

void ClickedSetPopupClose::Awake() { Handle("Clicked", &ClickedSetPopupClose::Clicked); }

void ClickedSetPopupClose::Clicked() {
  if (!animatorObject) return;
  animatorObject->SetBool(kCloseParameter, true);
  if (ShouldDestroy) engine::Destroy(animatorObject->gameObject(), kDestroyDelay);
}

}  // namespace game
