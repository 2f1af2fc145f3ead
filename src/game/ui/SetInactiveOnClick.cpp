/*
 * Starts a delayed hide on each tap; the target is tested after the wait, as it may have gone by
 * then.
 */
#include "game/ui/SetInactiveOnClick.h"

#include "game/common/Messages.h"
#include "game/common/Yielders.h"

namespace game {

void SetInactiveOnClick::Awake() { Handle(messages::kClicked, &SetInactiveOnClick::Clicked); }

void SetInactiveOnClick::Clicked() { StartCoroutine(SetInactiveLater()); }

engine::Routine SetInactiveOnClick::SetInactiveLater() {
  co_await Yielders::Get(kDelay);
  if (objectToSetInactive) objectToSetInactive->SetActive(false);
}

}  // namespace game
