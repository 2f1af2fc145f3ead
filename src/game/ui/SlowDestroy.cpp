/*
 * Start launches a coroutine that waits for Time seconds and then destroys the object.
 */
#include "game/ui/SlowDestroy.h"

#include "engine/GameObject.h"
#include "game/common/Yielders.h"

namespace game {

void SlowDestroy::Start() { StartCoroutine(DestroyLater()); }

engine::Routine SlowDestroy::DestroyLater() {
  co_await Yielders::Get(Time);
  engine::Destroy(gameObject());
}

}  // namespace game
