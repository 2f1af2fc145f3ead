/*
 * Polls the trigger collider on its own object each physics step and destroys the object of
 * whatever TriggerContacts2D reports as entered; without a trigger collider the step does nothing.
 */
#include "game/ui/BottomColliderScript.h"

#include "engine/GameObject.h"

namespace game {

void BottomColliderScript::FixedUpdate() {
  const engine::Collider2D* area = GetComponent<engine::Collider2D>();
  if (!area || !area->isTrigger) return;
  for (engine::Collider2D* other : contacts_.Entered(*area)) OnTriggerEnter2D(other);
}

void BottomColliderScript::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) engine::Destroy(other->gameObject());
}

}  // namespace game
