/*
 * Runs one answer button from its hop into view to its final mark. The controller fills it and
 * calls Appear; a tap goes through Clicked, which marks the button and then reports to the
 * controller. Highlight and Disable are public too, so a result or a removed answer can be shown
 * without a tap. Motion and fades are tweens that run on after the call returns, while IsDisabled
 * changes at once.
 */
#include "game/quiz/street/SingleQuestion2Answer.h"

#include "engine/Tween.h"
#include "game/quiz/street/SingleQuestion2Controller.h"
#include "game/ui/BaseButton.h"

namespace game {
namespace {

// The group's alpha from where it is to `to`, after `delay`.
void FadeGroup(const engine::Ref<engine::CanvasGroup>& group, float to, float seconds,
               float delay) {
  if (!group) return;
  // The callback keeps its own reference and tests it at each step, as the group may be gone
  // before the fade ends.
  engine::Tweens::Value(group->alpha, to, seconds, [target = group](float a) {
    if (target) target->alpha = a;
  }).SetDelay(delay);
}

void Reveal(const engine::Ref<engine::CanvasGroup>& overlay, float seconds, float delay) {
  if (!overlay) return;
  // Alpha goes to 0 before activation; otherwise the overlay could show at its old alpha during
  // the delay.
  overlay->alpha = 0;
  overlay->gameObject()->SetActive(true);
  FadeGroup(overlay, 1, seconds, delay);
}

}  // namespace

void SingleQuestion2Answer::SetAnswer(const std::string& answer, int answerIndex, bool isCorrect) {
  if (AnswerText) AnswerText->text = answer;
  AnswerIndex = answerIndex;
  IsCorrect = isCorrect;
}

void SingleQuestion2Answer::SetPressFeedback(bool on) {
  if (auto* button = GetComponent<BaseButton>()) {
    button->doClickAnim = on;
    button->doClickSound = on;
  }
}

void SingleQuestion2Answer::Appear(float delay) {
  if (!Container) return;
  engine::Transform* t = Container->transform();
  const engine::Vector3 rest = t->localPosition();
  // The hop peaks at local y 25 and comes back to the position read above. With a delay of 0.75 it
  // runs from 0.75 to 1.25 s, and the fade below from 0.85 to 0.95 s.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::MoveLocal(t, {rest.x, kHopHeight, rest.z}, kHopSeconds)
                  .SetEase(engine::Ease::InOutSine))
      .Append(engine::Tweens::MoveLocal(t, rest, kHopSeconds).SetEase(engine::Ease::InOutSine))
      .SetDelay(delay);
  FadeGroup(Container, 1, kFadeInSeconds, delay + kFadeInDelay);
}

void SingleQuestion2Answer::MarkLabel() {
  // Only the colour turns white; the label's current alpha is kept.
  if (AnswerText) AnswerText->set_color({1, 1, 1, AnswerText->alpha()});
  AnswerTextMaterial = ClickedMaterial;
}

void SingleQuestion2Answer::Pulse(float delay) {
  if (!Container) return;
  engine::Transform* t = Container->transform();
  const engine::Vector3 rest = t->localScale();
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(t, {kPulseScale, kPulseScale, rest.z}, kPulseSeconds)
                  .SetEase(engine::Ease::InSine))
      .Append(engine::Tweens::Scale(t, rest, kPulseSeconds).SetEase(engine::Ease::InSine))
      .SetDelay(delay);
}

void SingleQuestion2Answer::Highlight(float delay, bool scale) {
  SetPressFeedback(false);
  if (!IsCorrect) {
    MarkLabel();
    Reveal(IncorrectImage, kMarkSeconds, delay);
    return;
  }
  if (CorrectImage) {
    CorrectImage->alpha = 0;
    engine::Ref<SingleQuestion2Answer> self(this);
    engine::Ref<engine::CanvasGroup> image = CorrectImage;
    // The label turns as the mark starts to show.
    engine::Tweens::Value(0, 1, kMarkSeconds,
                          [image](float a) {
                            if (image) image->alpha = a;
                          })
        .SetDelay(delay)
        .OnUpdate([self, image] {
          // The image's inactive state serves as a once-only flag: the first update marks the
          // label and activates the image, later ones return here.
          if (!self || !image || image->gameObject()->activeSelf()) return;
          self->MarkLabel();
          image->gameObject()->SetActive(true);
        });
  }
  if (scale) Pulse(delay);
}

void SingleQuestion2Answer::Disable() {
  Pulse(0);
  Reveal(DisabledImage, kDisableFadeSeconds, 0);
  MarkLabel();
  SetPressFeedback(false);
  IsDisabled = true;
}

void SingleQuestion2Answer::Clicked() {
  SingleQuestion2Controller* popup = Controller.get();
  if (IsDisabled || !popup || popup->Answered || !popup->QuestionStarted) return;
  // The guards above must come first, because the mark is not taken back if Answer then ignores
  // the call.
  Highlight(0, false);
  popup->Answer(IsCorrect, AnswerIndex);
}

}  // namespace game
