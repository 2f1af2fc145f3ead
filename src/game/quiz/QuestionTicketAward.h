#pragma once
// The ticket marker of a souvenir job: a fully right souvenir quiz plays
// its animation, which reports itself done at its payout (the quiz adds the
// ticket itself).
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class QuestionTicketAward : public engine::Behaviour {
 public:
  static constexpr const char* kAnimateTrigger = "animate";
  static constexpr const char* kPayoutMessage = "StartCountingUpTickets";

  engine::Ref<engine::GameObject> activeTicket;
  bool animationDone = true;
  // The ticket's fade; nothing here drives it.
  engine::Ref<engine::GameObject> ticketsObject;
  engine::Ref<engine::GameObject> ParticleSystem;

  void Awake() override;

  void StartAnimation();
  void StartCountingUpTickets();
};

}  // namespace game
