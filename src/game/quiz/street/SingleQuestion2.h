#pragma once
// One street question as "get_question.php" hands it out in its reply's
// "data": the question, its salary, an optional picture and the right
// answer with three wrong ones.
#include <cstdint>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"

namespace game {

struct SingleQuestion2 {
  int64_t QuestionId = 0;
  std::string Question;
  int32_t Salary = 0;
  std::string ImageURL;
  std::string CorrectAlternative;
  std::string WrongAlternative1;
  std::string WrongAlternative2;
  std::string WrongAlternative3;

  // The record of a reply's "data"; none when it is no object, has no
  // question id above 0, or lacks the question or one of its four answers.
  static std::optional<SingleQuestion2> FromJson(const Json& data);
};

}  // namespace game
