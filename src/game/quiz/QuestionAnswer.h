#pragma once
// One of the four answer buttons of the job quiz: shows its alternative,
// takes the tap of the current question and shows the right or wrong look.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/quiz/QuestionItem.h"

namespace game {

class QuestionAnswer : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kSlideDistance = 2;
  static constexpr float kFingerDelaySeconds = 1;
  static constexpr float kFadedDelaySeconds = 0.35f;

  bool isClicked = false;
  bool hasBeenRemoved = false;
  bool isCorrectAnswer = false;
  bool isTargetAnswer = false;
  std::shared_ptr<engine::Sprite> normalSprite;
  std::shared_ptr<engine::Sprite> correctSprite;
  std::shared_ptr<engine::Sprite> incorrectSprite;
  std::shared_ptr<engine::Sprite> fadedSprite;
  std::shared_ptr<engine::Sprite> targetSprite;
  std::shared_ptr<engine::Sprite> correctTargetSprite;
  engine::Ref<engine::GameObject> Finger;
  // 1 to 4, as the template numbers the buttons.
  int number = 0;
  Answer answer;
  engine::Vector3 CorrectPos{0, 0, 0};

  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::BoxCollider2D> boxCollider;

  void Awake() override;

  void SetAnswer(const Answer& a);
  void reset();
  void Clicked();
  void colorIfCorrect();
  void markAsRemoved();
  void Disappear();
  void ShowFinger();
  // The bullseye's target: the target look, then a tap of its own.
  void StartBullseye();
  static constexpr float kBullseyeTapSeconds = 0.4f;
  bool isCorrect() const { return answer.correct; }

 private:
  engine::Routine slowShowFinger();
  engine::Routine Bullseye();
};

}  // namespace game
