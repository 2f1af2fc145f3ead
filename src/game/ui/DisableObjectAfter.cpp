/*
 * Answers the DisableWithDelay message with a coroutine that waits out the delay and then
 * deactivates its own object.
 */
#include "game/ui/DisableObjectAfter.h"

#include "engine/GameObject.h"
#include "game/common/Yielders.h"

namespace game {

void DisableObjectAfter::Awake() {
  Handle("DisableWithDelay", &DisableObjectAfter::DisableWithDelay);
}

void DisableObjectAfter::DisableWithDelay() { StartCoroutine(DisableLater()); }

engine::Routine DisableObjectAfter::DisableLater() {
  co_await Yielders::Get(delay);
  gameObject()->SetActive(false);
}

}  // namespace game
