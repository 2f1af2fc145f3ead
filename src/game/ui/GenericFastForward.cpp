#include "game/ui/GenericFastForward.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

void GenericFastForward::Awake() { Handle("Clicked", &GenericFastForward::Clicked); }

void GenericFastForward::Clicked() {
  engine::Time::set_timeScale(timeScale);
  engine::Destroy(gameObject());
}

}  // namespace game
