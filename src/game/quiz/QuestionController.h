#pragma once
// The persistent job quiz: asks the job's questions, pays per right answer
// and writes the job's result.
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
  // The quiz runs as part of the newspaper's onboarding.
  bool InOnboarding = false;

  // Opens the quiz for the job of the parameter bundle's job keys; with help
  // it first puts "help" = "1" into the bundle.
  void Show(bool souvenirMode = false, bool help = false);

  void Awake() override;
};

}  // namespace game
