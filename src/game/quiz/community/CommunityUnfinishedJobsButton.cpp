/*
 * Passes a click on the button to the hub, which opens the list; Awake must have registered the
 * handler first.
 */
#include "game/quiz/community/CommunityUnfinishedJobsButton.h"

#include "game/common/Messages.h"
#include "game/quiz/community/CommunityController.h"

namespace game {

void CommunityUnfinishedJobsButton::Awake() {
  Handle(messages::kClicked, &CommunityUnfinishedJobsButton::Clicked);
}

void CommunityUnfinishedJobsButton::Clicked() {
  if (Controller) Controller->ShowUnfinishedJobs();
}

}  // namespace game
