/*
 * Plays one card of the chain: it loads the question, comes in, runs the clock, takes the answer
 * and leaves. SetQuestion starts the loading while the card is still inactive. Later the popup
 * calls PreAppear and then Appear, or Appear alone for the first card; this waits for the picture,
 * brings in the answers and starts the clock. Answer logs the choice and starts Leave, which has
 * the popup prepare the next card and then load it. The coroutines run on the popup, and the cards
 * share its booster buttons, sounds and dart.
 */
#include "game/quiz/street/QuestionChainQuestionScript.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Tween.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Yielders.h"
#include "game/quiz/street/QuestionChainController.h"
#include "game/quiz/street/SingleQuestion2BoosterButton.h"
#include "game/quiz/street/StreetQuestionLayout.h"

namespace game {

using street_layout::FadeGroup;

// The popup's full-size view serves one card after another and takes the
// card in play's picture when it opens.
QuestionChainQuestionScript::QuestionChainQuestionScript()
    : StreetQuestionCard(this, kPictureFailedLog, false) {}

// ---- setting up ------------------------------------------------------------

void QuestionChainQuestionScript::SetQuestion(const QuestionChainQuestion& question) {
  // The card keeps its own copy, since LogAnswer still needs the question's id long after this
  // call.
  Question = question;
  if (Controller) Controller->StartCoroutine(renderQuestion());
}

engine::Routine QuestionChainQuestionScript::renderQuestion() {
  // The buttons are shuffled, not the alternatives, so the first alternative can land on any
  // button. Its id and its rightness are handed over with the text, so the mixing affects neither
  // the check nor the log.
  Shuffle(Answers);
  // The reader lets no question through with fewer than four.
  for (size_t i = 0; i < Answers.size() && i < Question.Alternatives.size(); ++i) {
    const QuestionChainAlternative& alternative = Question.Alternatives[i];
    if (Answers[i])
      Answers[i]->SetAnswer(alternative.Answer, alternative.AnswerIndex, alternative.IsCorrect());
  }
  ShowQuestion(Question.Question, Question.ImageURL, Controller.get());
  while (imageLoading) co_await engine::NextFrame{};
}

// ---- coming in -------------------------------------------------------------

void QuestionChainQuestionScript::PreAppear() {
  // Tells waitForImage to leave out its bounce, as the container is already on its way in.
  preAppeared = true;
  if (!QuestionContainer) return;
  engine::Transform* t = QuestionContainer->transform();
  const engine::Vector3 at = t->localPosition();
  t->set_localEulerAngles({0, 0, kSwingAngle});
  // The container starts tilted and kSwingRise too high, then swings to y 0, the height BuildCard
  // gives it. That end height is fixed and not taken from at.y.
  t->set_localPosition({at.x, at.y + kSwingRise, at.z});
  FadeGroup(QuestionContainer, 1, kSwingFadeSeconds, 0, engine::Ease::InOutSine);
  engine::Tweens::RotateLocal(t, {0, 0, 0}, kSwingTurnSeconds).SetEase(engine::Ease::InOutSine);
  engine::Tweens::MoveLocal(t, {at.x, 0, at.z}, kSwingMoveSeconds).SetEase(engine::Ease::InOutSine);
}

void QuestionChainQuestionScript::Appear() {
  // Answer ignores taps while this is false, so the buttons have no effect as they come in.
  QuestionStarted = false;
  if (Controller) Controller->StartCoroutine(waitForImage());
}

engine::Routine QuestionChainQuestionScript::waitForImage() {
  questionTimerSecondsLeft = static_cast<float>(questionTimerSeconds);
  ShowTime();
  float delay = kStartDelay;
  // Only the first card gets here without PreAppear. It rises by kBounceHeight and returns to
  // where it was.
  if (!preAppeared && QuestionContainer) {
    engine::Transform* t = QuestionContainer->transform();
    const engine::Vector3 rest = t->localPosition();
    engine::Tweens::NewSequence()
        .Append(
            engine::Tweens::MoveLocal(t, {rest.x, rest.y + kBounceHeight, rest.z}, kBounceSeconds)
                .SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::MoveLocal(t, rest, kBounceSeconds).SetEase(engine::Ease::InOutSine))
        .SetDelay(delay);
    FadeGroup(QuestionContainer, 1, kFadeInSeconds, delay + kFadeInLag);
  }
  while (imageLoading) co_await engine::NextFrame{};
  // The delay counts from the moment the picture is ready, so a slow picture costs the player no
  // time. With four buttons the last comes in at kStartDelay plus three steps, and the clock
  // starts one step later.
  for (auto* a : InAppearOrder(Answers)) {
    a->Appear(delay);
    delay += kAnswerDelayStep;
  }
  co_await Yielders::Get(delay);
  StartClock();
  // The card before may have greyed the shared buttons, so each card resets them as its clock
  // starts.
  if (Controller)
    for (auto* b : {Controller->Booster5050.get(), Controller->BoosterFreeze.get(),
                    Controller->BoosterBullseye.get()})
      if (b) b->Refresh(false);
}

// ---- the timer -------------------------------------------------------------

void QuestionChainQuestionScript::Update() { TickClock(); }

// ---- answering -------------------------------------------------------------

std::vector<SingleQuestion2Answer*> QuestionChainQuestionScript::AnswerButtons() const {
  return Present(Answers);
}

void QuestionChainQuestionScript::Answer(bool correct, int answerIndex) {
  // One answer per card: a second pass would start Leave twice, and CurrentQuestion would go up by
  // two and skip a card.
  if (Answered || !QuestionStarted) return;
  const float delay = MarkAnswered(correct);
  LogAnswer(answerIndex);
  if (Controller) Controller->StartCoroutine(Leave(delay));
}

void QuestionChainQuestionScript::LogAnswer(int answerIndex) {
  const int64_t job = Controller ? Controller->JobId : 0;
  TrackAnswer(std::to_string(Question.QuestionId), std::to_string(job), answerIndex);
}

engine::Routine QuestionChainQuestionScript::Leave(float delay) {
  co_await Yielders::Get(delay);
  if (QuestionContainer) {
    engine::Transform* t = QuestionContainer->transform();
    const engine::Vector3 at = t->localPosition();
    FadeGroup(QuestionContainer, 0, kLeaveFadeSeconds, 0, engine::Ease::InSine);
    engine::Tweens::MoveLocal(t, {at.x, at.y - kLeaveDrop, at.z}, kLeaveSeconds)
        .SetEase(engine::Ease::InOutSine);
    engine::Tweens::RotateLocal(t, {0, 0, kLeaveAngle}, kLeaveSeconds)
        .SetEase(engine::Ease::InOutSine);
  }
  // The local reference carries the popup across the wait below, so the last step does not read
  // the card's fields.
  engine::Ref<QuestionChainController> popup = Controller;
  // This has to come before LoadNextQuestion, which shows whichever card CurrentQuestion points
  // at. Called here, it lets the next card swing in while this one drops away.
  if (popup) popup->PrepareNextQuestion();
  float hide = kAnswersLeaveDelay;
  for (auto* a : InAppearOrder(Answers, true)) {
    a->Hide(hide);
    hide += kAnswerDelayStep;
  }
  // The wait counts from here and not from the last Hide. LoadNextQuestion then switches this card
  // off, so kNextCardSeconds has to cover the answers' staggered exit.
  co_await Yielders::Get(kNextCardSeconds);
  if (popup) popup->LoadNextQuestion();
}

// ---- boosters --------------------------------------------------------------

bool QuestionChainQuestionScript::InPlay() const {
  // CurrentQuestion moves on in PrepareNextQuestion, so a card stops being in play while it is
  // still leaving, before it is hidden.
  if (!Controller) return false;
  const auto& cards = Controller->QuestionObjects;
  const int at = Controller->CurrentQuestion;
  return at >= 0 && at < static_cast<int>(cards.size()) &&
         cards[static_cast<size_t>(at)].get() == this;
}

SingleQuestion2BoosterButton* QuestionChainQuestionScript::Button(const char* type) const {
  if (!Controller) return nullptr;
  // As a string the type is compared by its text and not by its address. A type that matches
  // neither test gets the bullseye button.
  const std::string t = type;
  if (t == BoosterTypes::Booster5050) return Controller->Booster5050.get();
  if (t == BoosterTypes::BoosterFreeze) return Controller->BoosterFreeze.get();
  return Controller->BoosterBullseye.get();
}

void QuestionChainQuestionScript::SpendBooster(const char* type, bool& used, bool& pending,
                                               std::function<void()> effect) {
  // The callback can run after this call has returned, so it keeps its own copy of the type and
  // not the caller's pointer.
  const std::string boosterType = type;
  StreetQuestionCard::SpendBooster(
      type, used, pending, kBoosterRefusedLog, [this, boosterType, effect = std::move(effect)] {
        // The buttons serve every card: a late reply must not grey them for
        // the card that has come in since.
        if (InPlay())
          if (SingleQuestion2BoosterButton* button = Button(boosterType.c_str()))
            button->Refresh(true);
        // The effect belongs to this card, so it runs outside the InPlay check, which guards only
        // the shared button.
        effect();
      });
}

void QuestionChainQuestionScript::Use5050Booster() {
  // The used and pending flags are the card's own, so a booster spent here leaves the next card's
  // flags untouched.
  SpendBooster(BoosterTypes::Booster5050, Booster5050Used, pending5050_, [this] { Apply5050(); });
}

void QuestionChainQuestionScript::UseFreezeBooster() {
  SpendBooster(BoosterTypes::BoosterFreeze, BoosterFreezeUsed, pendingFreeze_,
               [this] { ApplyFreeze(); });
}

void QuestionChainQuestionScript::UseBullseyeBooster() {
  SpendBooster(BoosterTypes::BoosterBullseye, BoosterBullseyeUsed, pendingBullseye_,
               [this] { ApplyBullseye(); });
}

void QuestionChainQuestionScript::ApplyFreeze() {
  freezeTime(Controller.get());
  if (Controller && Controller->FreezeSource) Controller->FreezeSource->Play();
}

void QuestionChainQuestionScript::ApplyBullseye() {
  if (Controller && Controller->BullseyeSource) Controller->BullseyeSource->Play();
  // The popup has one dart for all its cards, so it is passed in at each throw.
  if (Controller) ThrowDart(Controller->Dart.get());
}

}  // namespace game
