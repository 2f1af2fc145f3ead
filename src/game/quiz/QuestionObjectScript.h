#pragma once
// The card of one quiz question: the "n/N" counter, the text or picture
// layout, and for as long as it is on screen the quiz's timer and booster
// objects. One clone of the template per question.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/net/AsyncImageScript.h"

namespace game {

class QuestionObjectScript : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideDistance = 25;

  bool IsImageQuestion = false;
  engine::Ref<engine::TextLabel> CounterText;
  engine::Ref<engine::GameObject> Timer;
  engine::Ref<engine::GameObject> Boosters;
  engine::Ref<engine::GameObject> TextQuestion;
  engine::Ref<engine::GameObject> ImageQuestion;
  engine::Ref<engine::TextLabel> QuestionText;
  engine::Ref<engine::TextLabel> ImageQuestionText;
  engine::Ref<AsyncImageScript> QuestionImage;
  engine::Ref<engine::GameObject> QuestionImageLoading;

  // Slides out to the right; then hands the timer and booster objects back
  // to the scene and goes.
  void Disappear();
  // Hands the timer and booster objects back to the scene when they are
  // still children of the card.
  void ReleaseShared();
};

}  // namespace game
