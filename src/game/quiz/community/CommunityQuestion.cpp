/*
 * Turns loosely typed JSON from the backend into checked values. ReadWholeNumber carries the rest:
 * ids, states and reply codes go through it, so a number sent as text is read like a plain one.
 * Bad fields fall back to 0 or empty text, while an entry that is not an object yields no question
 * at all.
 */
#include "game/quiz/community/CommunityQuestion.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

// FromResumed pushes the answers in this order, which is what puts the correct one at index 0.
constexpr const char* kAnswerKeys[] = {"correct_alternative", "wrong_alternative1",
                                       "wrong_alternative2", "wrong_alternative3"};

std::string Text(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v ? JsonReader::ToString(*v).value_or("") : "";
}

}  // namespace

int32_t CommunityWholeNumber(const Json* value) { return ReadWholeNumber(value).value_or(0); }

std::optional<int32_t> ReadWholeNumber(const Json* value) {
  if (!value || value->is_boolean()) return std::nullopt;
  std::optional<int64_t> n;
  if (value->is_number_float()) {
    const double d = value->get<double>();
    // Infinity equals its own floor, so the finite test is needed too. 4.0 passes, 4.5 does not.
    if (std::isfinite(d) && std::floor(d) == d) n = JsonReader::ToLong(*value);
  } else if (value->is_number() || value->is_string()) {
    // A text such as "4.5" is no whole number, though ToLong would cut it.
    if (const auto d = JsonReader::ToDouble(*value); d && std::floor(*d) == *d)
      n = JsonReader::ToLong(*value);
  }
  // Compared in 64 bits before the cast: 2147483648 gives none instead of wrapping to a negative
  // id.
  if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(*n);
}

bool CommunityReplyAccepted(const std::optional<Json>& reply) {
  if (!reply || !reply->is_object()) return false;
  const Json* success = JsonReader::Find(*reply, "success");
  const Json* code = JsonReader::Find(*reply, "code");
  if (!success || !JsonReader::ToBool(*success).value_or(false) || !code) return false;
  // An unreadable code is none, which does not equal 0, so the reply is refused.
  // CommunityWholeNumber would turn it into 0 and accept it.
  return ReadWholeNumber(code) == 0;
}

QuestionStatus QuestionStatusFromWire(const Json* status) {
  switch (CommunityWholeNumber(status)) {
    // The enum has other numbers, so a cast would not do: 1 on the wire is Declined, which is 2 in
    // the enum.
    case 1:
      return QuestionStatus::Declined;
    case 2:
      return QuestionStatus::Approved;
    case 3:
      return QuestionStatus::UnderControl;
    default:
      return QuestionStatus::NotControlled;
  }
}

std::optional<CommunityQuestion> CommunityQuestion::FromResumed(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  CommunityQuestion q;
  q.QuestionId = CommunityWholeNumber(JsonReader::Find(entry, "id"));
  q.Question = Text(entry, "question");
  for (const char* key : kAnswerKeys) q.Answers.push_back(Text(entry, key));
  q.Status = QuestionStatusFromWire(JsonReader::Find(entry, "status"));
  if (q.Status == QuestionStatus::Declined) {
    std::vector<std::string> comments;
    if (const Json* list = JsonReader::Find(entry, "comments"); list && list->is_array())
      for (const Json& c : *list)
        if (auto text = JsonReader::ToString(c)) comments.push_back(*text);
    // Set even when no usable comment was found, so a declined question has a list, perhaps an
    // empty one.
    q.Comments = std::move(comments);
  }
  return q;
}

}  // namespace game
