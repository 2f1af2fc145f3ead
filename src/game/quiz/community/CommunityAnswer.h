#pragma once
// One answer field of the writer (editable, with placeholders and a pulse
// that draws the eye on the first slot) or of the reviewer (ControlMode:
// a tap reveals the right answer).
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"

namespace game {

class AlphaScript;
class CommunityController;
class GeneralInputTextField;

class CommunityAnswer : public engine::Behaviour {
 public:
  static constexpr const char* kCorrectTerm =
      "Content Community/CONTENT_COMMUNITY_FILL_IN_CORRECT_ANSWER";
  static constexpr const char* kWrongTerm =
      "Content Community/CONTENT_COMMUNITY_FILL_IN_WRONG_ANSWER";
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kPulsePause = 2;
  static constexpr float kFieldFadeIn = 0.1f;

  engine::Ref<CommunityController> Controller;
  engine::Ref<GeneralInputTextField> InputField;
  // Shows the answer in review; texts other players wrote, so no markup.
  engine::Ref<engine::TextLabel> QuestionText;
  engine::Ref<engine::GameObject> Pen;
  engine::Ref<engine::GameObject> Lock;
  bool CorrectAnswer = false;
  engine::Ref<engine::GameObject> CorrectSprite;
  engine::Ref<engine::GameObject> WrongSprite;
  engine::Ref<engine::GameObject> StandardSprite;
  bool ControlMode = false;
  engine::Ref<AlphaScript> InputAlphaScript;
  bool shouldHighlight = true;

  void Awake() override;
  // Resets the entry field to `text`, or to the placeholder term without
  // one (when shouldSetText), then shows the correct or the wrong look.
  void SetCorrect(const std::optional<std::string>& text = std::nullopt, bool shouldSetText = true);
  void SetWrong(const std::optional<std::string>& text = std::nullopt, bool shouldSetText = true);
  void ResetControlQuestion();
  engine::Routine DoHighlight(float startDelay = 0);
  void InputFieldClicked();
  void Clicked();

  // Shows one of the three looks and hides the other two.
  void ShowLook(engine::GameObject* look);
};

}  // namespace game
