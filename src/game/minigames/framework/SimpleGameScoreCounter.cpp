/*
 * Shows a running score as counted-up text and as a bar filled in proportion to the score the game
 * asks for. Start finds the bar and the controller through the object tree; UpdateProgressBar then
 * pulls the current numbers from the controller each time it is called.
 */
#include "game/minigames/framework/SimpleGameScoreCounter.h"

#include "game/city/CityEvent.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/SimpleGameController.h"
#include "game/net/AsyncImageScript.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {

void SimpleGameScoreCounter::Start() {
  controller_ = gameObject()->GetComponentInParent<SimpleGameController>();
  progressBar = gameObject()->GetComponentInChildren<GameProgressBarScript>(true);
  if (CityEvent::IsPlayingEvent() && !CityEvent::EventImageIconUrl().empty() && EventImageLoader)
    EventImageLoader->LoadImage(CityEvent::EventImageIconUrl());
}

void SimpleGameScoreCounter::UpdateProgressBar() {
  // Components may score before the first frame has found the controller.
  if (!controller_) controller_ = gameObject()->GetComponentInParent<SimpleGameController>();
  SimpleGameController* game = controller_.get();
  if (!game) return;
  if (scoreText) TextMeshProAnimator::Init(scoreText->gameObject(), game->Score(), kCountSeconds);
  if (progressBar) {
    // With a successScore of 20 and a score of 5 the fill is 0.25. A target of zero or less gives
    // 0 instead of a division by zero.
    const float fill = game->successScore > 0 ? static_cast<float>(game->Score()) /
                                                    static_cast<float>(game->successScore)
                                              : 0.0f;
    progressBar->SetCapacity(fill, false, true, true);
  }
}

}  // namespace game
