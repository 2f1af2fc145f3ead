/*
 * Keeps the ticket marker idle until StartAnimation switches on its particles and animator. That
 * call clears animationDone, and the payout message sets it again, so the flag tells a waiting
 * caller when the payout point is reached.
 */
#include "game/quiz/QuestionTicketAward.h"

#include "engine/Animator.h"

namespace game {

void QuestionTicketAward::Awake() {
  Handle(kPayoutMessage, &QuestionTicketAward::StartCountingUpTickets);
  animationDone = true;
  if (activeTicket) activeTicket->SetActive(false);
  if (auto* animator = GetComponent<engine::Animator>()) animator->set_enabled(false);
  if (ParticleSystem) ParticleSystem->SetActive(false);
}

void QuestionTicketAward::StartAnimation() {
  animationDone = false;
  if (ParticleSystem) ParticleSystem->SetActive(true);
  if (auto* animator = GetComponent<engine::Animator>()) {
    // Enabled before the trigger is set, since Awake left the animator off.
    animator->set_enabled(true);
    animator->SetTrigger(kAnimateTrigger);
  }
}

void QuestionTicketAward::StartCountingUpTickets() { animationDone = true; }

}  // namespace game
