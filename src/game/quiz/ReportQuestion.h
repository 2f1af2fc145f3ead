#pragma once
// The report flag on a question card. A tap either reports the question at
// once or, as the question screens use it, puts it on the list that the
// reports popup shows when the quiz is over. At most one flag exists.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/quiz/QuestionItem.h"

namespace game {

class ReportQuestion : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/ReportQuestion";
  static constexpr const char* kObjectName = "ReportQuestion";
  static constexpr const char* kScript = "report_question.php";
  static constexpr const char* kLabelText = "Report";
  static constexpr float kHideSeconds = 0.1f;
  static constexpr float kHideDestroySeconds = 0.3f;
  static constexpr float kTapVolume = 0.5f;
  static constexpr const char* kNotReportedLog =
      "The question report was not taken; the flag stays: ";

  // The flag shown now; none when there is none.
  static engine::Ref<engine::GameObject>& Instance();
  // The questions waiting for the reports popup, in tap order.
  static std::vector<Question>& QuestionsToReport();

  Question QuestionObject;
  bool SaveForLater = false;
  bool clicked = false;

  // Makes the flag for the question at the world x and y of `position`
  // (its depth stays the template's), hiding the one shown before.
  static engine::GameObject* Show(const Question& question, engine::Vector3 position,
                                  bool saveReportForLater = false);
  // Destroys the current flag at once.
  static void Destroy();
  static engine::GameObject* BuildTemplate();

  void Awake() override;
  void Clicked();
  // Fades the flag out and destroys it.
  void Hide();
};

}  // namespace game
