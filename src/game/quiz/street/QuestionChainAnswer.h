#pragma once
// One of a chain card's four answer buttons: the street question's button,
// answering to its card, and leaving with the card.
#include "engine/GameObject.h"
#include "game/quiz/street/SingleQuestion2Answer.h"

namespace game {

class QuestionChainQuestionScript;

class QuestionChainAnswer : public SingleQuestion2Answer {
 public:
  static constexpr float kLeaveY = -50;
  static constexpr float kLeaveMoveSeconds = 0.25f;
  static constexpr float kLeaveFadeSeconds = 0.2f;

  // The card; it stands in for the street question's popup.
  engine::Ref<QuestionChainQuestionScript> Controller;

  void Clicked();
  // After the delay the button drops and fades, then is hidden.
  void Hide(float delay);
};

}  // namespace game
