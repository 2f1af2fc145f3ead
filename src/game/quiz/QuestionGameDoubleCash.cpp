#include "game/quiz/QuestionGameDoubleCash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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
  const int64_t from = quiz->currentCash;
  // A salary beyond half the range doubles to the most the quiz can hold.
  const auto doubled = static_cast<int32_t>(std::clamp<int64_t>(
      from * 2, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  const int payout = ++payout_;
  if (CashContainer) CashContainer->StartCoroutine(CashContainer->DoubleCoins(this));
  engine::Ref<QuestionGameDoubleCash> self(this);
  engine::Ref<engine::TextLabel> text = CashContainer ? CashContainer->CoinsText : nullptr;
  // The tween runs over the share of the way: a float holds no whole
  // number near 2^31 exactly, so the amounts themselves stay whole.
  engine::Tweens::Value(0, 1, kCountSeconds,
                        [text, from, doubled](float share) {
                          if (!text) return;
                          const double way = static_cast<double>(doubled - from) *
                                             std::clamp(static_cast<double>(share), 0.0, 1.0);
                          text->text = std::to_string(from + static_cast<int64_t>(std::trunc(way)));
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

void QuestionGameDoubleCash::Paid(int32_t doubled) {
  if (animationDone) return;
  if (CashContainer && CashContainer->CoinsText)
    CashContainer->CoinsText->text = std::to_string(doubled);
  if (QuestionControllerObject) QuestionControllerObject->currentCash = doubled;
  animationDone = true;
}

}  // namespace game
