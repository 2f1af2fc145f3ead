/*
 * Closes the overlay by setting the animator's hide flag, or deactivates it at once when it has no
 * animator.
 */
#include "game/quiz/community/CommunityIntro.h"

#include "engine/Animator.h"

namespace game {

void CommunityIntro::Awake() { Handle(kHiddenEvent, &CommunityIntro::Hidden); }

void CommunityIntro::Close() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>())
    animator->SetBool(kHideFlag, true);
  else
    Hidden();
}

void CommunityIntro::Hidden() { gameObject()->SetActive(false); }

}  // namespace game
