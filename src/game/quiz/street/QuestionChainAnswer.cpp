/*
 * Passes a tap on to the card while its question is open, and animates the button away when told
 * to hide.
 */
#include "game/quiz/street/QuestionChainAnswer.h"

#include "engine/Tween.h"
#include "game/quiz/street/QuestionChainQuestionScript.h"

namespace game {

void QuestionChainAnswer::Clicked() {
  QuestionChainQuestionScript* card = Controller.get();
  // Taps count only on an enabled button whose card exists, has started its question and is not
  // yet answered.
  if (IsDisabled || !card || card->Answered || !card->QuestionStarted) return;
  Highlight(0, false);
  card->Answer(IsCorrect, AnswerIndex);
}

void QuestionChainAnswer::Hide(float delay) {
  if (!Container) return;
  engine::Transform* t = Container->transform();
  const engine::Vector3 at = t->localPosition();
  engine::Ref<engine::GameObject> self(gameObject());
  // Move and fade share the delay, but the fade is shorter: with a delay of 0.1 it ends at 0.3
  // seconds and the drop at 0.35, so the button is already transparent when it is deactivated.
  engine::Tweens::MoveLocal(t, {at.x, kLeaveY, at.z}, kLeaveMoveSeconds)
      .SetEase(engine::Ease::InSine)
      .SetDelay(delay)
      .OnComplete([self] {
        if (self) self->SetActive(false);
      });
  engine::Ref<engine::CanvasGroup> group = Container;
  engine::Tweens::Value(group->alpha, 0, kLeaveFadeSeconds, [group](float a) {
    if (group) group->alpha = a;
  }).SetDelay(delay);
}

}  // namespace game
