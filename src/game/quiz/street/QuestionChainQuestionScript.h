#pragma once
// One card of the question chain: a question of 15 s of real time with four
// answers and the street question's boosters. An answered card falls away
// and hands over to the next one.
#include <array>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"
#include "engine/WebRequest.h"
#include "game/quiz/street/QuestionChainAnswer.h"
#include "game/quiz/street/QuestionChainJob.h"

namespace game {

class QuestionChainController;
class SingleQuestion2BoosterButton;

class QuestionChainQuestionScript : public engine::Behaviour {
 public:
  static constexpr const char* kPictureFailedLog = "A chain card's picture did not load: ";
  static constexpr const char* kPictureTimedOut = "no picture after the deadline";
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

  engine::Ref<QuestionChainController> Controller;
  engine::Ref<engine::CanvasGroup> QuestionContainer;
  engine::Ref<engine::GameObject> ImageQuestionContainer;
  engine::Ref<engine::GameObject> TextQuestionContainer;
  engine::Ref<engine::TextLabel> QuestionText;
  engine::Ref<engine::TextLabel> ImageQuestionText;
  engine::Ref<engine::UIImage> QuestionImage;
  // The popup's full-size view, which shows the card in play's picture.
  engine::Ref<engine::UIImage> ZoomedQuestionImage;
  engine::Ref<engine::CanvasGroup> ZoomedQuestionImageContainer;
  engine::Ref<engine::RectTransform> ImageContainer;
  engine::Ref<engine::TextLabel> TimerText;
  engine::Ref<engine::CanvasGroup> FreezeImage;
  float QuestionTimerProgressMaxWidth = 600;
  engine::Ref<engine::RectTransform> ProgressBar;
  engine::Ref<engine::GameObject> ImageLoadingIndicator;

  bool Booster5050Used = false;
  bool BoosterFreezeUsed = false;
  bool BoosterBullseyeUsed = false;
  std::array<engine::Ref<QuestionChainAnswer>, 4> Answers;
  bool Answered = false;
  int questionTimerSeconds = 15;
  float questionTimerSecondsLeft = 15;
  float freezeTimerSecondsLeft = 0;
  bool QuestionStarted = false;
  float lastSeenTime = 0;
  bool playing5SecSound = false;
  bool imageLoading = false;
  QuestionChainQuestion Question;
  bool preAppeared = false;

  // Keeps the question and fills the card; the popup runs the filling, as
  // the card itself is hidden until its turn.
  void SetQuestion(const QuestionChainQuestion& question);
  void PreAppear();
  void Appear();
  void Answer(bool correct, int answerIndex);
  void Use5050Booster();
  void UseFreezeBooster();
  void UseBullseyeBooster();

  void Update() override;

 private:
  engine::Routine renderQuestion();
  engine::Routine loadImage(std::string url);
  engine::Routine PictureDeadline();
  engine::Routine waitForImage();
  engine::Routine Leave(float delay);
  engine::Routine FreezeEnds();
  void LogAnswer(int answerIndex);
  void ShowTime();
  void freezeTime();
  void SpendBooster(const char* type, bool& used, bool& pending,
                    void (QuestionChainQuestionScript::*effect)());
  SingleQuestion2BoosterButton* Button(const char* type) const;
  bool InPlay() const;
  void Apply5050();
  void ApplyFreeze();
  void ApplyBullseye();
  QuestionChainAnswer* CorrectAnswer() const;

  bool pending5050_ = false;
  bool pendingFreeze_ = false;
  bool pendingBullseye_ = false;
  std::shared_ptr<engine::WebRequest> imageRequest_;
};

}  // namespace game
