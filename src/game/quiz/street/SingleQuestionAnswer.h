#pragma once
// One answer button of the older street question: a sprite with a 2D
// collider that takes the tap dispatcher's "Clicked", shows whether its
// alternative was right, and plays the 50/50's and the bullseye's looks.
#include <memory>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/quiz/QuestionItem.h"

namespace game {

class SingleQuestionController;

class SingleQuestionAnswer : public engine::Behaviour {
 public:
  static constexpr const char* kBooster5050Trigger = "Booster5050";
  static constexpr const char* kBullseyeTrigger = "BoosterBullseye";
  static constexpr float kFingerDelaySeconds = 1;
  static constexpr float kFadedDelaySeconds = 0.35f;
  static constexpr float kBullseyeTapSeconds = 0.4f;

  engine::Ref<SingleQuestionController> Controller;
  bool isClicked = false;
  bool hasBeenRemoved = false;
  bool isTargetAnswer = false;
  std::shared_ptr<engine::Sprite> normalSprite;
  std::shared_ptr<engine::Sprite> correctSprite;
  std::shared_ptr<engine::Sprite> incorrectSprite;
  std::shared_ptr<engine::Sprite> fadedSprite;
  std::shared_ptr<engine::Sprite> targetSprite;
  std::shared_ptr<engine::Sprite> correctTargetSprite;
  engine::Ref<engine::GameObject> Finger;
  Answer answer;

  void Awake() override;

  void SetAnswer(const Answer& a);
  void Clicked();
  // Reveals a right alternative after the question was answered.
  void colorIfCorrect();
  // Taken away by the 50/50.
  void markAsRemoved();
  // A paid try spent on this wrong alternative: it greys out and takes no
  // more taps.
  void markAsTried();
  // The help finger, a second after the answers are shown.
  void ShowFinger();
  // The bullseye's target: the target look, then a tap of its own.
  engine::Routine Bullseye();

  engine::SpriteRenderer* Sprite() const { return GetComponent<engine::SpriteRenderer>(); }
  engine::Collider2D* Collider() const { return GetComponent<engine::Collider2D>(); }

 private:
  void Fade();
  void SetTrigger(const char* trigger);
  engine::Routine slowShowFinger();
};

}  // namespace game
