/*
 * Hands the comments stored on the button to the hub's popup when tapped; without a hub the tap
 * does nothing.
 */
#include "game/quiz/community/CommunityReadCommentsButton.h"

#include "game/common/Messages.h"
#include "game/quiz/community/CommunityController.h"

namespace game {

void CommunityReadCommentsButton::Awake() {
  Handle(messages::kClicked, &CommunityReadCommentsButton::Clicked);
}

void CommunityReadCommentsButton::Clicked() {
  if (Controller) Controller->ShowCommentsPopup(Comments);
}

}  // namespace game
