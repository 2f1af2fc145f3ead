/*
 * Takes one answer button through a question: SetAnswer resets it and slides it in, a tap shows
 * the right or wrong sprite and passes the result to the quiz controller, and Disappear slides it
 * out. The flags isClicked and hasBeenRemoved block further taps until the next reset.
 */
#include "game/quiz/QuestionAnswer.h"

#include "engine/Tween.h"
#include "game/city/CityEvent.h"
#include "game/common/Messages.h"
#include "game/common/Yielders.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/FastCurrencyReceived.h"

namespace game {
namespace {

constexpr engine::Color kClear{1, 1, 1, 0};

}  // namespace

void QuestionAnswer::Awake() { Handle(messages::kClicked, &QuestionAnswer::Clicked); }

void QuestionAnswer::SetAnswer(const Answer& a) {
  // Has to come first: it stops a finger or bullseye still pending from the last question and
  // clears the text and colours set below.
  reset();
  answer = a;
  if (label) label->text = a.answer;
  engine::Transform* t = transform();
  // The button enters from 2 units left of its place; Disappear carries it 2 units to the right,
  // so it leaves on the other side.
  t->set_localPosition(CorrectPos - engine::Vector3(kSlideDistance, 0, 0));
  engine::Tweens::MoveLocal(t, CorrectPos, kSlideSeconds).SetEase(engine::Ease::OutSine);
  if (sprite) engine::Tweens::Alpha(sprite.get(), 1, kSlideSeconds).SetEase(engine::Ease::OutSine);
  if (label)
    engine::Tweens::Color(label.get(), engine::Color::white(), kSlideSeconds)
        .SetEase(engine::Ease::OutSine);
}

void QuestionAnswer::reset() {
  if (Finger) Finger->SetActive(false);
  StopAllCoroutines();
  CancelInvoke();
  if (sprite) {
    sprite->sprite = normalSprite;
    sprite->set_color(kClear);
  }
  if (label) {
    label->text.clear();
    label->set_color(kClear);
  }
  isClicked = false;
  hasBeenRemoved = false;
  isTargetAnswer = false;
  if (boxCollider) boxCollider->set_enabled(true);
}

void QuestionAnswer::Clicked() {
  if (isClicked || hasBeenRemoved) return;
  engine::GameObject* popup = engine::GameObject::Find(QuestionController::kObjectName);
  QuestionController* quiz = popup ? popup->GetComponent<QuestionController>() : nullptr;
  // While the quiz takes no answers the tap is dropped here, before the look or isClicked changes.
  if (!quiz || !quiz->mayClick) return;
  if (Finger) Finger->SetActive(false);
  if (sprite)
    sprite->sprite =
        answer.correct ? (isTargetAnswer ? correctTargetSprite : correctSprite) : incorrectSprite;
  isClicked = true;
  // The coins must be worked out before answered runs, because that raises the count NextEarnings
  // starts from.
  if (answer.correct && !quiz->IsCityDiploma() && !CityEvent::IsPlayingEvent())
    FastCurrencyReceived::Init(FastCurrencyReceivedType::Coins, quiz->NextEarnings(),
                               transform()->position(), quiz->CashContainerCoins.get(),
                               QuestionController::kCoinFlyTimeScale);
  quiz->answered(answer.correct, false);
}

void QuestionAnswer::colorIfCorrect() {
  if (Finger) Finger->SetActive(false);
  if (answer.correct && sprite)
    sprite->sprite = isTargetAnswer ? correctTargetSprite : correctSprite;
}

void QuestionAnswer::markAsRemoved() {
  engine::Ref<QuestionAnswer> self(this);
  Invoke(
      "markAsRemoved",
      [self] {
        if (self && self->sprite) self->sprite->sprite = self->fadedSprite;
      },
      kFadedDelaySeconds);
  // Set at once although the faded look follows 0.35 seconds later, so a tap in between is
  // refused. A reset cancels the pending look.
  hasBeenRemoved = true;
  if (boxCollider) boxCollider->set_enabled(false);
}

void QuestionAnswer::Disappear() {
  engine::Transform* t = transform();
  engine::Tweens::MoveLocal(t, CorrectPos + engine::Vector3(kSlideDistance, 0, 0), kSlideSeconds)
      .SetEase(engine::Ease::OutSine);
  if (sprite) engine::Tweens::Alpha(sprite.get(), 0, kSlideSeconds).SetEase(engine::Ease::OutSine);
  if (label) engine::Tweens::Alpha(label.get(), 0, kSlideSeconds).SetEase(engine::Ease::OutSine);
}

void QuestionAnswer::ShowFinger() { StartCoroutine(slowShowFinger()); }

void QuestionAnswer::StartBullseye() { StartCoroutine(Bullseye()); }

engine::Routine QuestionAnswer::Bullseye() {
  isTargetAnswer = true;
  if (sprite) sprite->sprite = targetSprite;
  co_await Yielders::Get(kBullseyeTapSeconds);
  // Goes through the normal tap, so the bullseye obeys the same checks and is scored the same way.
  Clicked();
}

engine::Routine QuestionAnswer::slowShowFinger() {
  co_await Yielders::Get(kFingerDelaySeconds);
  if (Finger) Finger->SetActive(true);
}

}  // namespace game
