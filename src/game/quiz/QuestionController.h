#pragma once
// The persistent quiz controller; for now the two flags other screens read.
#include "engine/Behaviour.h"

namespace game {

class QuestionController : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Question/QuestionPopup";
  static constexpr const char* kObjectName = "QuestionPopup";

  // The controller, made from its template when there is none.
  static QuestionController* Instance();
  // Whether a quiz popup is shown, without making the controller.
  static bool IsShown();
  static engine::GameObject* BuildTemplate();

  bool started = false;
  bool Shown = false;

  void Awake() override;
};

}  // namespace game
