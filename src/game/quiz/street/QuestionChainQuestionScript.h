#pragma once
// One card of the question chain: a question of 15 s of real time with four
// answers and the street question's boosters. An answered card falls away
// and hands over to the next one.
#include <array>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/quiz/street/QuestionChainAnswer.h"
#include "game/quiz/street/QuestionChainJob.h"
#include "game/quiz/street/StreetQuestionCard.h"

namespace game {

class QuestionChainController;
class SingleQuestion2BoosterButton;

class QuestionChainQuestionScript : public engine::Behaviour, public StreetQuestionCard {
 public:
  static constexpr const char* kPictureFailedLog = "A chain card's picture did not load: ";
  static constexpr const char* kBoosterRefusedLog =
      "The chain's booster spend was refused; nothing is applied: ";
  static constexpr float kStartDelay = 0.25f;
  static constexpr float kAnswerDelayStep = 0.1f;
  static constexpr float kBounceHeight = 25;
  static constexpr float kBounceSeconds = 0.25f;
  static constexpr float kFadeInLag = 0.1f;
  static constexpr float kFadeInSeconds = 0.1f;
  static constexpr float kLeaveFadeSeconds = 0.3f;
  static constexpr float kLeaveDrop = 100;
  static constexpr float kLeaveSeconds = 0.4f;
  static constexpr float kLeaveAngle = 10;
  static constexpr float kAnswersLeaveDelay = 0.2f;
  static constexpr float kNextCardSeconds = 1;
  static constexpr float kSwingAngle = 2.5f;
  static constexpr float kSwingRise = 20;
  static constexpr float kSwingFadeSeconds = 0.25f;
  static constexpr float kSwingTurnSeconds = 0.25f;
  static constexpr float kSwingMoveSeconds = 0.5f;

  QuestionChainQuestionScript();

  engine::Ref<QuestionChainController> Controller;
  std::array<engine::Ref<QuestionChainAnswer>, 4> Answers;
  QuestionChainQuestion Question;
  bool preAppeared = false;

  // Keeps the question and fills the card; the popup runs the filling, as
  // the card itself is hidden until its turn.
  void SetQuestion(const QuestionChainQuestion& question);
  void PreAppear();
  void Appear();
  void Answer(bool correct, int answerIndex) override;
  void Use5050Booster();
  void UseFreezeBooster();
  void UseBullseyeBooster();

  void Update() override;

 private:
  engine::Routine renderQuestion();
  engine::Routine waitForImage();
  engine::Routine Leave(float delay);
  void LogAnswer(int answerIndex);
  std::vector<SingleQuestion2Answer*> AnswerButtons() const override;
  // A lambda, not a member pointer: the effects live in the shared base,
  // and a base member called through a derived member pointer trips the
  // sanitizer's type check.
  void SpendBooster(const char* type, bool& used, bool& pending, std::function<void()> effect);
  SingleQuestion2BoosterButton* Button(const char* type) const;
  bool InPlay() const;
  void ApplyFreeze();
  void ApplyBullseye();

  bool pending5050_ = false;
  bool pendingFreeze_ = false;
  bool pendingBullseye_ = false;
};

}  // namespace game
