#pragma once
// The persistent job quiz: asks the job's questions, pays per right answer
// and writes the job's result for the city's result dispatcher.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

// One alternative of a question.
struct Answer {
  bool correct = false;
  std::string answer;
  int32_t index = 0;
};

// One quiz question with its alternatives in reply order.
struct Question {
  int64_t id = 0;
  std::string question;
  // Set only for a picture question.
  std::optional<std::string> imageUrl;
  std::vector<Answer> answers;

  // None when the object is no question (not an object, or no list of
  // alternatives).
  static std::optional<Question> Read(const Json& object);
};

class QuestionController : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/Question/QuestionPopup";
  static constexpr const char* kObjectName = "QuestionPopup";
  static constexpr const char* kQuestionsScript = "get_job_questions.php";
  static constexpr const char* kCityMenuObject = "CityMenu";
  static constexpr const char* kDefaultQuestionCount = "10";
  static constexpr int kAnswerButtons = 4;
  static constexpr float kStartDelaySeconds = 1;
  static constexpr float kNextQuestionSeconds = 0.5f;
  static constexpr const char* kNoQuestionsLog = "The job quiz got no usable questions; it closes";
  static constexpr const char* kMissingParametersLog = "Missing parameters";

  // The controller, made from its template when there is none.
  static QuestionController* Instance();
  // Whether a quiz popup is shown, without making the controller.
  static bool IsShown();
  static engine::GameObject* BuildTemplate();

  bool started = false;
  bool Shown = false;
  // The quiz runs as part of the newspaper's onboarding.
  bool InOnboarding = false;
  // Help on the right answer was asked for ("help" = "1").
  bool ProvideHelp = false;
  bool mayClick = false;
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int32_t JobLevel = 0;
  int32_t SalaryPerItem = 0;
  int32_t MinSuccessSalary = 0;
  int32_t currentCash = 0;
  int32_t correctAnswers = 0;
  float minSalary = 0;
  int32_t maxSalary = 200;
  float salaryPerItem = 20;
  float requiredPercent = 0;
  int32_t currentQuestionNumber = 0;
  std::vector<Question> questions;

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::TextLabel> nameText;
  engine::Ref<engine::TextLabel> questionText;
  engine::Ref<engine::TextLabel> cashText;
  std::vector<engine::Ref<engine::GameObject>> answerObjects;

  // Opens the quiz for the job of the parameter bundle's job keys; with help
  // it first puts "help" = "1" into the bundle.
  void Show(bool souvenirMode = false, bool help = false);
  void Hide();
  // Tells the city that results are waiting: the dispatcher, the
  // fireworks, the energy gauge, the totals and the held jobs.
  void Refresh();
  // Reads the reply of the question request; none when it failed.
  void setUpQuestions(const std::optional<std::string>& jsonString);
  void StartGame();
  // A tap on the answer button in that slot of the current question.
  void AnswerClicked(int slot);

  void Awake() override;

 private:
  void Initialize();
  void ShowQuestion();
  void EndQuiz();
  // Closes before or without a quiz: the job keys go, no result stays.
  void CloseWithoutResult();
  engine::Routine NextQuestion();

  std::vector<engine::Ref<engine::GameObject>> hiddenOnShow_;
};

// An answer button of the quiz; its slot is the alternative's position.
class QuestionAnswerButton : public engine::Behaviour {
 public:
  engine::Ref<QuestionController> controller;
  int slot = 0;

  void Awake() override;
  void Clicked();
};

}  // namespace game
