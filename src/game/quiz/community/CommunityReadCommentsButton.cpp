#include "game/quiz/community/CommunityReadCommentsButton.h"

#include "game/quiz/community/CommunityController.h"

namespace game {

void CommunityReadCommentsButton::Awake() {
  Handle("Clicked", &CommunityReadCommentsButton::Clicked);
}

void CommunityReadCommentsButton::Clicked() {
  if (Controller) Controller->ShowCommentsPopup(Comments);
}

}  // namespace game
