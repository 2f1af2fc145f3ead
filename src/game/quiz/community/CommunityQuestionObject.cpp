/*
 * Hides the help finger, if there is one, when the question field is tapped.
 */
#include "game/quiz/community/CommunityQuestionObject.h"

namespace game {

void CommunityQuestionObject::InputFieldClicked() {
  if (HighlightFinger) HighlightFinger->SetActive(false);
}

}  // namespace game
