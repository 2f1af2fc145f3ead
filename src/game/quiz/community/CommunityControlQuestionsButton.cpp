/*
 * Turns a tap into one request for a review batch. The flag blocks further taps until the failure
 * callback or OnEnable clears it; the callback holds a Ref because the reply may outlive the
 * button.
 */
#include "game/quiz/community/CommunityControlQuestionsButton.h"

#include "game/common/Messages.h"
#include "game/quiz/community/CommunityControllingController.h"

namespace game {

void CommunityControlQuestionsButton::Awake() {
  Handle(messages::kClicked, &CommunityControlQuestionsButton::Clicked);
}

void CommunityControlQuestionsButton::OnEnable() { isClicked = false; }

void CommunityControlQuestionsButton::Clicked() {
  if (isClicked) return;
  isClicked = true;
  engine::Ref<CommunityControlQuestionsButton> self(this);
  if (ControllingController)
    ControllingController->StartControllingQuesitons([self] {
      if (self) self->isClicked = false;
    });
}

}  // namespace game
