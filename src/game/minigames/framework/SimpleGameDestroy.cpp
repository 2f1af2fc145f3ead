/*
 * Both triggers run the same coroutine, each with its own wait, and the inactivate flag is read
 * only once that wait is over.
 */
#include "game/minigames/framework/SimpleGameDestroy.h"

#include "engine/GameObject.h"

namespace game {

void SimpleGameDestroy::Awake() { Handle("SimpleDestroy", &SimpleGameDestroy::SimpleDestroy); }

void SimpleGameDestroy::OnEnable() {
  // Runs on every enable, so an object switched back on waits startDelay anew.
  if (destroyOnStart) StartCoroutine(Destroying(startDelay));
}

void SimpleGameDestroy::SimpleDestroy() { StartCoroutine(Destroying(delay)); }

engine::Routine SimpleGameDestroy::Destroying(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (inactivate)
    gameObject()->SetActive(false);
  else
    engine::Destroy(gameObject());
}

}  // namespace game
