#pragma once
// The x2 marker of a job quiz: once per job, a fully right quiz plays its
// animation, which at its payout counts the quiz's coins up to double.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class QuestionController;
class QuestionCashContainer;

class QuestionGameDoubleCash : public engine::Behaviour {
 public:
  static constexpr const char* kAnimateTrigger = "animate";
  static constexpr const char* kPayoutMessage = "StartCountingUpCash";
  static constexpr float kCountSeconds = 2;
  static constexpr float kCountDeadlineSeconds = 2.2f;

  engine::Ref<QuestionController> QuestionControllerObject;
  engine::Ref<QuestionCashContainer> CashContainer;
  engine::Ref<engine::GameObject> ParticleSystem;
  bool animationDone = true;

  void Awake() override;
  void OnEnable() override;

  void StartAnimation();
  // The payout, called by the animation: the coins count from c to 2c.
  void StartCountingUpCash();

 private:
  void Paid(int32_t doubled);
  // Bumped per payout, so that the deadline of an earlier one does nothing.
  int payout_ = 0;
};

}  // namespace game
