#pragma once
// The reports popup: one row per flagged question, each with a description
// field and two send buttons (badly written, or any other fault). It closes
// itself once every row has been sent, and tells the screen that opened it
// when it closes.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/ui/DestroyOnClick.h"

namespace game {

class ReportQuestionsPopup : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kSceneName = "ReportQuestionsPopup";
  static constexpr float kRowStep = 2.8f;
  static constexpr float kScrollDelaySeconds = 1;
  static constexpr int kRowsWithoutScroll = 3;
  // The visible height the scroll range leaves out.
  static constexpr float kVisibleHeight = 6;
  static constexpr const char* kNotOpenedLog =
      "The reports popup cannot open now; its questions wait for the next one";

  engine::Ref<engine::GameObject> QuestionsList;
  engine::Ref<engine::GameObject> ReportedQuestionTemplate;
  int numberOfQuestions = 0;
  engine::Ref<DestroyOnClick> CloseButton;

  // Runs once when the popup closes.
  static Callback& closeCallback();

  // Opens the popup through the popup stack and keeps the callback for its
  // close. When the stack takes no popup now, the callback runs at once.
  static void ShowPopup(Callback callback = {});
  static void BuildScene();

  void Awake() override;
  void Start() override;
  // A row's report has ended.
  void RemoveAQuestion();
  void Closing();

 private:
  engine::Routine EnableScroll(float belowLastRow);
};

}  // namespace game
