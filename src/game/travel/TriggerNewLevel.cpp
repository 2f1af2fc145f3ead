/*
 * Passes the trigger message on to ChangeScene of the parent's TransportationTowards; without a
 * parent or that component nothing happens.
 */
#include "game/travel/TriggerNewLevel.h"

#include "engine/GameObject.h"
#include "game/travel/TransportationTowards.h"

namespace game {

void TriggerNewLevel::Awake() { Handle(kTriggerMessage, &TriggerNewLevel::triggerNewLevelLoad); }

void TriggerNewLevel::triggerNewLevelLoad() {
  if (engine::Transform* parent = transform()->parent())
    if (auto* towards = parent->gameObject()->GetComponent<TransportationTowards>())
      towards->ChangeScene();
}

}  // namespace game
