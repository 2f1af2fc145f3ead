/*
 * Awake wires the click to Clicked, which writes timeScale, a whole number, to engine::Time before
 * giving up its object.
 */
#include "game/ui/GenericFastForward.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/common/Messages.h"

namespace game {

void GenericFastForward::Awake() { Handle(messages::kClicked, &GenericFastForward::Clicked); }

void GenericFastForward::Clicked() {
  engine::Time::set_timeScale(timeScale);
  engine::Destroy(gameObject());
}

}  // namespace game
