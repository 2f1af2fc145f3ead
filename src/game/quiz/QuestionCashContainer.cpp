/*
 * Shows the coin glow while the double cash animation runs, polling its animationDone flag every
 * 0.2 seconds, and hides it once the flag is set or the double cash object is gone.
 */
#include "game/quiz/QuestionCashContainer.h"

#include "game/common/Yielders.h"
#include "game/quiz/QuestionController.h"
#include "game/quiz/QuestionGameDoubleCash.h"

namespace game {

void QuestionCashContainer::Start() {
  controller = gameObject()->GetComponentInParent<QuestionController>();
  if (CoinGlow) {
    emission = CoinGlow->GetComponentInChildren<engine::ParticleSystem>(true);
    CoinGlow->SetActive(false);
  }
}

engine::Routine QuestionCashContainer::DoubleCoins(engine::Ref<QuestionGameDoubleCash> doubleCash) {
  if (CoinGlow) CoinGlow->SetActive(true);
  while (doubleCash && !doubleCash->animationDone) co_await Yielders::Get(kPollSeconds);
  if (CoinGlow) CoinGlow->SetActive(false);
}

}  // namespace game
