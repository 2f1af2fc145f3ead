/*
 * Turns a click message into a rating on the linked panel; without one, nothing happens.
 */
#include "game/services/RateStar.h"

#include "game/common/Messages.h"
#include "game/services/RateButton.h"

namespace game {

void RateStar::Awake() { Handle(messages::kClicked, &RateStar::Clicked); }

void RateStar::Clicked() {
  if (RateButtonController) RateButtonController->RateStarClicked(RateNumber);
}

}  // namespace game
