#pragma once
// The quiz as autoplay's rounds answer it: each question as it comes, one
// tap on the answer they pick once it has been up for the dwell time.
#include <cstddef>
#include <optional>

#include "Round.h"
#include "Shown.h"
#include "engine/Routine.h"
#include "game/quiz/QuestionController.h"

namespace trekvale {

// Answers the quiz's questions until the quiz is gone. `pick(quiz,
// question)` gives the answer's slot, or nothing to look again next frame;
// `told(quiz, number, slot)` tells it once tapped. Both are the caller's
// named callables, which outlive the routine.
template <class Pick, class Told>
engine::Routine AnswerEachQuestion(Pick& pick, Told& told) {
  int answered = -1;
  auto asks = [&answered] {
    game::QuestionController* quiz = Shown<game::QuestionController>();
    return !game::QuestionController::IsShown() || !quiz ||
           (quiz->mayClick && quiz->currentQuestionNumber != answered);
  };
  for (;;) {
    co_await engine::WaitUntil(asks);
    game::QuestionController* quiz = Shown<game::QuestionController>();
    if (!game::QuestionController::IsShown() || !quiz) co_return;
    const int number = quiz->currentQuestionNumber;
    if (number < 0 || number >= static_cast<int>(quiz->questions.size())) {
      co_await engine::NextFrame{};
      continue;
    }
    const game::Question& question = quiz->questions[static_cast<size_t>(number)].question;
    const std::optional<size_t> slot = pick(*quiz, question);
    if (!slot || *slot >= quiz->answerObjects.size() || *slot >= question.answers.size()) {
      co_await engine::NextFrame{};
      continue;
    }
    // The question may move on before the tap: it is looked at again.
    auto answer = [&]() -> engine::GameObject* {
      game::QuestionController* now = Shown<game::QuestionController>();
      return now == quiz && now->currentQuestionNumber == number ? quiz->answerObjects[*slot].get()
                                                                 : nullptr;
    };
    auto moved = [&answer] { return answer() == nullptr; };
    const size_t first =
        co_await engine::WhenAny(TapWhenSeen("the answer", answer), engine::WaitUntil(moved));
    if (first != 0) continue;
    answered = number;
    told(*quiz, number, *slot);
  }
}

// The first right answer's slot.
inline std::optional<size_t> RightAnswer(const game::QuestionController& /*quiz*/,
                                         const game::Question& question) {
  for (size_t i = 0; i < question.answers.size(); ++i)
    if (question.answers[i].correct) return i;
  return size_t{0};
}

}  // namespace trekvale
