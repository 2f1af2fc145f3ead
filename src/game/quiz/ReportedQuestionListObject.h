#pragma once
// One row of the reports popup: the flagged question's text and picture, the
// player's description and the two send buttons, then a confirmation.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/net/AsyncImageScript.h"
#include "game/quiz/QuestionItem.h"
#include "game/ui/GeneralInputTextField.h"

namespace game {

class ReportQuestionsPopup;

class ReportedQuestionListObject : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ReportedQuestion";
  static constexpr float kImageDelaySeconds = 0.5f;
  static constexpr int kDescriptionChars = 100;
  static constexpr const char* kDescriptionHint = "Tell us what is wrong";
  static constexpr const char* kMalformedText = "Badly written";
  static constexpr const char* kOtherFaultText = "Other fault";
  static constexpr const char* kSentText = "Thank you! Report sent";

  engine::Ref<ReportQuestionsPopup> ReportQuestionsController;
  engine::Ref<engine::TextLabel> QuestionText;
  engine::Ref<AsyncImageScript> QuestionImage;
  Question ThisQuestion;
  // The description as typed; its field is the row's description field.
  engine::Ref<engine::TextLabel> UserDescription;
  engine::Ref<GeneralInputTextField> DescriptionField;
  engine::Ref<engine::GameObject> Buttons;
  engine::Ref<engine::GameObject> SentConfirm;

  // A row under `parent` wired to the popup, its Awake calls held until the
  // whole row exists. Its picture zooms towards `zoomContainer`'s height.
  static ReportedQuestionListObject* Build(engine::Transform* parent,
                                           ReportQuestionsPopup* controller,
                                           engine::GameObject* zoomContainer);

  void SetUpItem(const Question& currentQuestion);
  void SendQuestion(bool malFormed);

 private:
  bool sent_ = false;
};

// A send button of a row.
class ReportQuestionListButton : public engine::Behaviour {
 public:
  engine::Ref<ReportedQuestionListObject> QuestionListObject;
  bool isMissSpelled = false;

  void Awake() override;
  void Clicked();
};

// Enlarges a row's picture over the list, and puts it back.
class ReportQuesitonImageZoom : public engine::Behaviour {
 public:
  static constexpr float kZoomSeconds = 0.2f;
  static constexpr float kZoomInZ = -6;
  static constexpr float kZoomInScale = 1.2f;

  bool zoomed = false;
  // Its world y is where the enlarged picture goes.
  engine::Ref<engine::GameObject> Container;
  engine::Vector3 originalPosition{0, 0, 0};
  engine::Vector3 originalScale{1, 1, 1};

  void Awake() override;
  void Clicked();

 private:
  engine::Routine ZoomIn();
  engine::Routine ZoomOut();
  void ScaleCollider(float factor);

  engine::Coroutine running_;
  bool atRest_ = true;
  bool colliderDoubled_ = false;
};

}  // namespace game
