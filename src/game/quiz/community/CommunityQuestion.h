#pragma once
// A question that a player wrote for the community, and the review state it
// is in. The backend numbers the states its own way; FromWire maps them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

enum class QuestionStatus { NotControlled = 0, UnderControl = 1, Declined = 2, Approved = 3 };

// The backend's "status": 1 declined, 2 approved, 3 under review; anything
// else, a missing value too, is not reviewed yet.
QuestionStatus QuestionStatusFromWire(const Json* status);

struct CommunityQuestion {
  // 0 or less: not stored yet.
  int32_t QuestionId = 0;
  QuestionStatus Status = QuestionStatus::NotControlled;
  // Set for questions handed out for review.
  std::string JobName;
  std::string Question;
  // The correct answer first, then the three wrong ones.
  std::vector<std::string> Answers;
  // Reviewers' comments; only a declined question has them.
  std::optional<std::vector<std::string>> Comments;

  // One entry of "resume_job.php": "id", "question", the four
  // "correct_alternative"/"wrong_alternativeN" texts, "status" and, for a
  // declined question, "comments". Missing texts are empty; an id that is
  // no whole number is 0. None when the entry is not an object.
  static std::optional<CommunityQuestion> FromResumed(const Json& entry);
};

// A reply's whole number that fits a 32-bit id or count, as a number or as
// text; none otherwise (a flag, "4.5", a missing value).
std::optional<int32_t> ReadWholeNumber(const Json* value);
// The same with 0 for none.
int32_t CommunityWholeNumber(const Json* value);

// A community reply is read only with "success" true and a "code" that
// reads as the whole number 0.
bool CommunityReplyAccepted(const std::optional<Json>& reply);

}  // namespace game
