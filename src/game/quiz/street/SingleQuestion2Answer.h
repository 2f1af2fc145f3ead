#pragma once
// One of the street question's four answer buttons: it shows an
// alternative, appears with a hop, and is marked right, wrong or removed
// by the 50/50.
#include <string>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class SingleQuestion2Controller;

class SingleQuestion2Answer : public engine::Behaviour {
 public:
  static constexpr float kHopHeight = 25;
  static constexpr float kHopSeconds = 0.25f;
  static constexpr float kFadeInDelay = 0.1f;
  static constexpr float kFadeInSeconds = 0.1f;
  static constexpr float kMarkSeconds = 0.1f;
  static constexpr float kPulseScale = 0.95f;
  static constexpr float kPulseSeconds = 0.2f;
  static constexpr float kDisableFadeSeconds = 0.25f;

  engine::Ref<SingleQuestion2Controller> Controller;
  int AppearIndex = 0;
  engine::Ref<engine::GameObject> DartTarget;
  engine::Ref<engine::CanvasGroup> Container;
  engine::Ref<engine::TextLabel> AnswerText;
  // The label's look once the button is marked.
  std::string ClickedMaterial = "AnswerClicked";
  engine::Ref<engine::CanvasGroup> CorrectImage;
  engine::Ref<engine::CanvasGroup> IncorrectImage;
  engine::Ref<engine::CanvasGroup> DisabledImage;
  bool IsCorrect = false;
  bool IsDisabled = false;
  // 1 the right answer, 2 to 4 the three wrong ones.
  int AnswerIndex = 0;
  // The material the label shows now; ClickedMaterial once marked.
  std::string AnswerTextMaterial;

  void SetAnswer(const std::string& answer, int answerIndex, bool isCorrect);
  void Appear(float delay);
  void Disable();
  void Highlight(float delay, bool scale);
  void Clicked();
  // The button's press animation and sound, on or off.
  void SetPressFeedback(bool on);

 private:
  void MarkLabel();
  void Pulse(float delay);
};

}  // namespace game
