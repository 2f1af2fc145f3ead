/*
 * Builds a typed question record from the backend's JSON, or returns none when a part the question
 * cannot do without is absent. The id is tested first, then the five texts are read and tested
 * together, so a caller never gets a half-filled record.
 */
#include "game/quiz/street/SingleQuestion2.h"

namespace game {
namespace {

constexpr const char* kQuestionId = "question_id";
constexpr const char* kQuestion = "question";
constexpr const char* kSalary = "salary";
constexpr const char* kImageUrl = "image_url";
constexpr const char* kCorrect = "correct_alternative";
constexpr const char* kWrong1 = "wrong_alternative1";
constexpr const char* kWrong2 = "wrong_alternative2";
constexpr const char* kWrong3 = "wrong_alternative3";

// A text member that is there and not null (numbers read as their text).
std::optional<std::string> Text(const Json& data, const char* key) {
  const Json* m = JsonReader::Find(data, key);
  return m ? JsonReader::ToString(*m) : std::nullopt;
}

}  // namespace

std::optional<SingleQuestion2> SingleQuestion2::FromJson(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  SingleQuestion2 q;
  q.QuestionId = JsonReader::Long(data, kQuestionId);
  if (q.QuestionId <= 0) return std::nullopt;
  const auto question = Text(data, kQuestion);
  const auto correct = Text(data, kCorrect);
  const auto wrong1 = Text(data, kWrong1);
  const auto wrong2 = Text(data, kWrong2);
  const auto wrong3 = Text(data, kWrong3);
  // The optionals are tested for presence, not for length.
  if (!question || !correct || !wrong1 || !wrong2 || !wrong3) return std::nullopt;
  q.Question = *question;
  q.CorrectAlternative = *correct;
  q.WrongAlternative1 = *wrong1;
  q.WrongAlternative2 = *wrong2;
  q.WrongAlternative3 = *wrong3;
  // Salary is read after the checks, so its value never decides whether the question is accepted.
  q.Salary = JsonReader::Int(data, kSalary);
  // A null picture is a text question.
  q.ImageURL = Text(data, kImageUrl).value_or("");
  return q;
}

}  // namespace game
