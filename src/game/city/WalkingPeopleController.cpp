/*
 * Activates the walkers below its own object, searching inactive ones too, since a sleeping walker
 * would otherwise not be found.
 */
#include "game/city/WalkingPeopleController.h"

#include "engine/GameObject.h"
#include "game/city/WalkingPersonScript.h"

namespace game {

void WalkingPeopleController::Start() {
  for (WalkingPersonScript* walker :
       gameObject()->GetComponentsInChildren<WalkingPersonScript>(/*includeInactive=*/true))
    walker->gameObject()->SetActive(true);
}

}  // namespace game
