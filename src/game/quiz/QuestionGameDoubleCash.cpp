#include "game/quiz/QuestionGameDoubleCash.h"

#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/Tween.h"
#include "game/quiz/QuestionCashContainer.h"
#include "game/quiz/QuestionController.h"

namespace game {
namespace {

constexpr const char* kDeadline = "DoubleCashDeadline";

}  // namespace

void QuestionGameDoubleCash::Awake() {
  Handle(kPayoutMessage, &QuestionGameDoubleCash::StartCountingUpCash);
}

void QuestionGameDoubleCash::OnEnable() {
  animationDone = true;
  if (auto* animator = GetComponent<engine::Animator>()) animator->set_enabled(false);
  if (ParticleSystem) ParticleSystem->SetActive(false);
}

void QuestionGameDoubleCash::StartAnimation() {
  animationDone = false;
  if (ParticleSystem) ParticleSystem->SetActive(true);
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->set_enabled(true);
    animator->SetTrigger(kAnimateTrigger);
  }
}

void QuestionGameDoubleCash::StartCountingUpCash() {
  QuestionController* quiz = QuestionControllerObject.get();
  if (!quiz || animationDone) return;
  const int from = quiz->currentCash;
  const int doubled = from * 2;
  const int payout = ++payout_;
  if (CashContainer) CashContainer->StartCoroutine(CashContainer->DoubleCoins(this));
  engine::Ref<QuestionGameDoubleCash> self(this);
  engine::Ref<engine::TextLabel> text = CashContainer ? CashContainer->CoinsText : nullptr;
  engine::Tweens::Value(static_cast<float>(from), static_cast<float>(doubled), kCountSeconds,
                        [text](float v) {
                          if (text) text->text = std::to_string(static_cast<int>(std::trunc(v)));
                        })
      .SetEase(engine::Ease::InSine)
      .OnComplete([self, payout, doubled] {
        if (self && self->payout_ == payout) self->Paid(doubled);
      });
  // The count's end may be lost with its tween; the payout does not wait for it.
  Invoke(
      kDeadline,
      [self, payout, doubled] {
        if (self && self->payout_ == payout) self->Paid(doubled);
      },
      kCountDeadlineSeconds);
}

void QuestionGameDoubleCash::Paid(int doubled) {
  if (animationDone) return;
  if (CashContainer && CashContainer->CoinsText)
    CashContainer->CoinsText->text = std::to_string(doubled);
  if (QuestionControllerObject) QuestionControllerObject->currentCash = doubled;
  animationDone = true;
}

}  // namespace game
