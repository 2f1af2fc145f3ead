/*
 * Turns one JSON question object into a Question, or into nothing plus a reason. Read checks the
 * shape first, then copies the fields and converts each alternative through Whole32 and Correct.
 * One malformed alternative rejects the whole question, while an empty list passes and gives a
 * question without answers.
 */
#include "game/quiz/QuestionItem.h"

#include <limits>

#include "game/common/WholeNumber.h"

namespace game {
namespace {

// A whole number sent as a JSON integer or as the text of one.
std::optional<int32_t> Whole32(const Json& value) {
  if (value.is_number_integer()) {
    const auto v = value.get<int64_t>();
    // Checked before the cast: 2147483648 is one above the limit and yields none instead of a
    // changed id.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  if (value.is_string()) return ParseWhole<int32_t>(value.get_ref<const std::string&>());
  return std::nullopt;
}

// Takes a boolean as it is and otherwise counts a nonzero whole number as right; a value that
// cannot be read as one counts as wrong.
bool Correct(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  return JsonReader::ToLong(value).value_or(0) != 0;
}

}  // namespace

std::optional<Question> Question::Read(const Json& object, std::string* why) {
  auto fail = [why](const char* reason) -> std::optional<Question> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!object.is_object()) return fail("a question is not an object");
  const Json* alternatives = JsonReader::Find(object, "alternatives");
  if (!alternatives || !alternatives->is_array()) return fail("a question has no alternatives");
  Question q;
  q.id = JsonReader::Long(object, "id");
  q.question = JsonReader::String(object, "question");
  // An empty address is treated like a missing one, so imageUrl stays unset and the question
  // counts as a text question.
  if (std::string url = JsonReader::String(object, "image_url"); !url.empty()) q.imageUrl = url;
  for (const Json& a : *alternatives) {
    if (!a.is_object()) return fail("an alternative is not an object");
    const Json* i = JsonReader::Find(a, "i");
    const auto index = i ? Whole32(*i) : std::nullopt;
    if (!index) return fail("an alternative has no whole number \"i\"");
    Answer answer;
    answer.answer = JsonReader::String(a, "answer");
    answer.index = *index;
    if (const Json* c = JsonReader::Find(a, "correct")) answer.correct = Correct(*c);
    q.answers.push_back(std::move(answer));
  }
  return q;
}

}  // namespace game
