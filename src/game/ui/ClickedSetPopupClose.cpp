/*
 * A click sets the animator's close parameter and, with ShouldDestroy, removes the animator's
 * object 1 s later, leaving time for the animation.
 */
#include "game/ui/ClickedSetPopupClose.h"

#include "engine/GameObject.h"
#include "game/common/Messages.h"

namespace game {

void ClickedSetPopupClose::Awake() { Handle(messages::kClicked, &ClickedSetPopupClose::Clicked); }

void ClickedSetPopupClose::Clicked() {
  if (!animatorObject) return;
  animatorObject->SetBool(kCloseParameter, true);
  if (ShouldDestroy) engine::Destroy(animatorObject->gameObject(), kDestroyDelay);
}

}  // namespace game
