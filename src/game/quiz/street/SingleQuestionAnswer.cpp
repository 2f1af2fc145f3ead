/*
 * Drives one answer button, from the tap through the result sprite to the controller. SetAnswer
 * resets the look and the tap flags for a new alternative, and both mark methods retire the button
 * through Fade. Bullseye ends in the same Clicked that a finger causes, so the dart obeys the same
 * guards.
 */
#include "game/quiz/street/SingleQuestionAnswer.h"

#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/quiz/street/SingleQuestionController.h"

namespace game {

void SingleQuestionAnswer::Awake() { Handle(messages::kClicked, &SingleQuestionAnswer::Clicked); }

void SingleQuestionAnswer::SetAnswer(const Answer& a) {
  if (auto* sprite = Sprite()) sprite->sprite = normalSprite;
  isClicked = false;
  hasBeenRemoved = false;
  answer = a;
  if (auto* label = gameObject()->GetComponentInChildren<engine::TextLabel>(true))
    label->text = a.answer;
}

void SingleQuestionAnswer::Clicked() {
  if (isClicked || hasBeenRemoved || !Controller || !Controller->mayClick) return;
  if (Finger) Finger->SetActive(false);
  if (auto* sprite = Sprite())
    sprite->sprite =
        answer.correct ? (isTargetAnswer ? correctTargetSprite : correctSprite) : incorrectSprite;
  // Set before the controller is told, so while the answer is handled this button already counts
  // as tapped.
  isClicked = true;
  Controller->answered(answer.correct, answer.index);
}

void SingleQuestionAnswer::colorIfCorrect() {
  if (Finger) Finger->SetActive(false);
  if (!answer.correct) return;
  if (auto* sprite = Sprite())
    sprite->sprite = isTargetAnswer ? correctTargetSprite : correctSprite;
}

void SingleQuestionAnswer::Fade() {
  engine::Ref<SingleQuestionAnswer> self(this);
  Invoke(
      "markAsRemoved",
      [self] {
        if (!self) return;
        if (auto* sprite = self->Sprite()) sprite->sprite = self->fadedSprite;
      },
      kFadedDelaySeconds);
  // The flag and the collider change at once, though the faded sprite waits 0.35 seconds.
  // WrongLeft and the 50/50 therefore skip this button from now on.
  hasBeenRemoved = true;
  if (auto* collider = Collider()) collider->set_enabled(false);
}

void SingleQuestionAnswer::markAsRemoved() {
  SetTrigger(kBooster5050Trigger);
  Fade();
}

void SingleQuestionAnswer::markAsTried() {
  if (Finger) Finger->SetActive(false);
  Fade();
}

void SingleQuestionAnswer::SetTrigger(const char* trigger) {
  if (auto* animator = GetComponent<engine::Animator>();
      animator && animator->HasParameter(trigger))
    animator->SetTrigger(trigger);
}

void SingleQuestionAnswer::ShowFinger() { StartCoroutine(slowShowFinger()); }

engine::Routine SingleQuestionAnswer::slowShowFinger() {
  co_await Yielders::Get(kFingerDelaySeconds);
  if (Finger) Finger->SetActive(true);
}

engine::Routine SingleQuestionAnswer::Bullseye() {
  SetTrigger(kBullseyeTrigger);
  isTargetAnswer = true;
  if (auto* sprite = Sprite()) sprite->sprite = targetSprite;
  co_await Yielders::Get(kBullseyeTapSeconds);
  // A wrong answer held for a ticket's try keeps the answers still; the
  // dart taps once they count again, unless that answer ended the question.
  engine::Ref<SingleQuestionController> controller = Controller;
  // IsAnswered has to end the wait too, since mayClick stays false once the question is over.
  // Clicked then returns at its own guard.
  auto ready = [controller] {
    return !controller || controller->mayClick || controller->IsAnswered();
  };
  co_await engine::WaitUntil(ready);
  Clicked();
}

}  // namespace game
