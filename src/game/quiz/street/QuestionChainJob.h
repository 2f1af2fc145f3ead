#pragma once
// The question chain's reading of a quiz job's questions: the job, its
// questions with their alternatives, and its salary factors, which the
// chain keeps but does not pay by.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct QuestionChainAlternative {
  std::string Answer;
  // The alternative's id ("i").
  int32_t AnswerIndex = 0;
  int32_t CorrectInt = 0;

  // Only 1 is right: "correct" 2 counts as wrong in the chain.
  bool IsCorrect() const { return CorrectInt == 1; }
};

struct QuestionChainQuestion {
  int64_t QuestionId = 0;
  std::string Question;
  // Empty for a text question.
  std::string ImageURL;
  std::vector<QuestionChainAlternative> Alternatives;
};

struct QuestionChainJobData {
  std::string Name;
  std::string ImageUrl;
  int32_t MinSuccessSalary = 0;
  float MinSuccessSalaryFloat = 0;
  int32_t SalaryPerItem = 0;
  float SalaryPerItemFloat = 0;
  int32_t MaxSalary = 0;
};

struct QuestionChainJob {
  static constexpr const char* kSalaryKey = "question_job_salary";
  static constexpr const char* kJobKey = "job";
  static constexpr const char* kQuestionsKey = "questions";
  static constexpr const char* kUnusableTableLog =
      "The chain's salary table is neither a list nor an object; the defaults stand";

  std::optional<std::vector<float>> JobSalary;
  std::optional<QuestionChainJobData> JobData;
  std::vector<QuestionChainQuestion> Questions;

  // The salary factors stretched to the number of questions; the ten
  // defaults without a table.
  std::vector<float> JobSalaryFactors() const;

  // Reads a reply of "get_job_questions.php". The questions go through the
  // quiz's reading, so each needs four alternatives with a right one among
  // them; the salary table may come as a list or, as the quiz reads it, as
  // an object. None when the reply is unusable; why says why.
  static std::optional<QuestionChainJob> Read(const std::string& text, std::string* why = nullptr);
};

}  // namespace game
