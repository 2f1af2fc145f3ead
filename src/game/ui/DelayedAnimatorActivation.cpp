/*
 * Finds the animator in Start, then waits Delay in a coroutine before enabling it.
 */
#include "game/ui/DelayedAnimatorActivation.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/common/Yielders.h"

namespace game {

void DelayedAnimatorActivation::Start() {
  animator = GetComponent<engine::Animator>();
  if (!animator) {
    engine::Debug::LogError(gameObject()->name() + " has no animator to activate");
    return;
  }
  StartCoroutine(EnableLater());
}

engine::Routine DelayedAnimatorActivation::EnableLater() {
  co_await Yielders::Get(Delay);
  // Checked again because the animator may be destroyed during the wait.
  if (engine::Animator* a = animator.get()) a->set_enabled(true);
}

}  // namespace game
