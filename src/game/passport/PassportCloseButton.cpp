/*
 * A tap clears the star overlay's shown flag first and then goes, at once or after a short wait,
 * to the same closing step.
 */
#include "game/passport/PassportCloseButton.h"

#include "engine/GameObject.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/ui/DestroyOnClick.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupsManager.h"

namespace game {

void PassportCloseButton::Awake() {
  // Left in place, the other component could act on the same tap.
  if (auto* other = gameObject()->GetComponent<DestroyOnClick>()) engine::Destroy(other);
  Handle(messages::kClicked, &PassportCloseButton::Clicked);
}

void PassportCloseButton::Clicked() {
  ReceivedCityStar::Shown() = false;
  if (makeShortDelayBeforeDestroying)
    StartCoroutine(CloseLater());
  else
    Close();
}

engine::Routine PassportCloseButton::CloseLater() {
  co_await Yielders::Get(kShortDelay);
  Close();
}

void PassportCloseButton::Close() {
  // Read after any wait, not at the tap. Without a target the enclosing popup is used, and without
  // that nothing closes.
  engine::GameObject* target = objectToDestroy.get();
  if (!target)
    if (auto* popup = gameObject()->GetComponentInParent<Popup>()) target = popup->gameObject();
  if (!target) return;
  PopupsManager* stack = PopupsManager::Existing();
  // A plain object, or a popup without a stack, is destroyed directly.
  if (target->GetComponent<Popup>() && stack)
    stack->ClosePopup(target, false);
  else
    engine::Destroy(target);
}

}  // namespace game
