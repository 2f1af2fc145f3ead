#pragma once
// A quiz job that a player writes for the community.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"
#include "game/quiz/community/CommunityQuestion.h"

namespace game {

struct CommunityJob {
  int32_t JobId = 0;
  std::string JobName;
  int32_t ApprovedQuestions = 0;
  int32_t NumberOfQuestions = 0;
  // Filled only when the job is opened for writing.
  std::vector<CommunityQuestion> Questions;

  // A job object of the backend: "job_id", "job_name", "number_of_questions"
  // and "approved_questions"; counts that are no whole number read 0, a
  // missing name empty. None when the entry is not an object.
  static std::optional<CommunityJob> FromJson(const Json& entry);
};

}  // namespace game
