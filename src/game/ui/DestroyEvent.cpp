/*
 * Awake binds two event names to methods that act on the component's own object.
 */
#include "game/ui/DestroyEvent.h"

#include "engine/GameObject.h"

namespace game {

void DestroyEvent::Awake() {
  Handle("Destroy", &DestroyEvent::Destroy);
  Handle("Disable", &DestroyEvent::Disable);
}

void DestroyEvent::Destroy() { engine::Destroy(gameObject()); }

void DestroyEvent::Disable() { gameObject()->SetActive(false); }

}  // namespace game
