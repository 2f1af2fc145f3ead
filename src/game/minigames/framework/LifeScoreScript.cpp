/*
 * Keeps a score and a count of lives, showing gains as an animated text and losses on the life
 * icons.
 */
#include "game/minigames/framework/LifeScoreScript.h"

#include <algorithm>

#include "engine/Animator.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {

void LifeScoreScript::AddScore(int32_t scoreGained) {
  if (scoreGained == 0) return;
  scoreAmount += scoreGained;
  if (scoreText) TextMeshProAnimator::Init(scoreText->gameObject(), scoreAmount, 1);
}

void LifeScoreScript::LoseLife() {
  // The new count is also the icon's index: from 3 lives the losses play icons 2, 1 and 0.
  lives = static_cast<int32_t>(std::clamp<int64_t>(int64_t{lives} - 1, 0, kLives));
  // A loss at zero lives plays the first icon again.
  const auto index = static_cast<size_t>(std::min(lives, kLives - 1));
  if (const auto& icon = lifeObjects[index])
    if (auto* animator = icon->GetComponent<engine::Animator>())
      animator->SetTrigger(kLoseLifeTrigger);
  if (lives < 1 && caller) caller->SendMessage(kPauseGame);
}

}  // namespace game
