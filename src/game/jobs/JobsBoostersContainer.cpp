/*
 * Reads the two booster switches once, in Start, so a later change does not reach the buttons. The
 * slide ends at local (0, 0, 0), so the bar's placement before it decides where it comes from.
 */
#include "game/jobs/JobsBoostersContainer.h"

#include "engine/Tween.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Yielders.h"
#include "game/services/FirebaseManager.h"

namespace game {

void JobsBoostersContainer::Start() {
  if (MagnetButton)
    MagnetButton->SetActive(FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterMagnet));
  if (SwapButton)
    SwapButton->SetActive(FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterSwapJobs));
  StartCoroutine(SlideIn());
}

engine::Routine JobsBoostersContainer::SlideIn() {
  co_await Yielders::Get(static_cast<float>(kWait));
  engine::Tweens::MoveLocal(transform(), {0, 0, 0}, kSlideSeconds).SetEase(engine::Ease::OutQuad);
}

}  // namespace game
