/*
 * Switches the object's animator off when the name bound in Awake arrives; without an animator
 * nothing happens.
 */
#include "game/economy/ReceivedCoinStack.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace game {

void ReceivedCoinStack::Awake() { Handle(kDisableAnimation, &ReceivedCoinStack::DisableAnimation); }

void ReceivedCoinStack::DisableAnimation() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->set_enabled(false);
}

}  // namespace game
