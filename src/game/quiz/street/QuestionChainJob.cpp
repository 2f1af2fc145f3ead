/*
 * Turns the server's reply into a QuestionChainJob. Read has QuestionController check the
 * questions first, then builds the chain's own list from that result and the raw JSON side by
 * side, and last adds the job block and the salary table. A question that fails a check makes the
 * whole read fail with a reason, while a missing job block or table only leaves its field empty.
 * JobSalaryFactors later fits the table to the number of questions.
 */
#include "game/quiz/street/QuestionChainJob.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Debug.h"
#include "game/common/JsonReader.h"
#include "game/quiz/QuestionController.h"

namespace game {
namespace {

// A JSON true counts as 1, an absent or unreadable value as 0. Large numbers are clamped, not cut
// to 32 bits: 4294967297 becomes 2147483647, where a plain cast would give 1 and mark the
// alternative right.
int32_t CorrectInt(const Json* value) {
  if (!value) return 0;
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  const int64_t v = JsonReader::ToLong(*value).value_or(0);
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Clamps in the same way, so 3000000000 is kept as 2147483647 and does not turn negative.
int32_t Int32(const Json& object, const char* key) {
  const int64_t v = JsonReader::Long(object, key);
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

QuestionChainJobData ReadJob(const Json& job) {
  QuestionChainJobData data;
  data.Name = JsonReader::String(job, "name");
  data.ImageUrl = JsonReader::String(job, "image_url");
  data.MinSuccessSalary = Int32(job, "min_success_salary");
  data.MinSuccessSalaryFloat = JsonReader::Float(job, "min_success_salary_float");
  data.SalaryPerItem = Int32(job, "salary_per_item");
  data.SalaryPerItemFloat = JsonReader::Float(job, "salary_per_item_float");
  data.MaxSalary = Int32(job, "max_salary");
  return data;
}

// The table as a list of numbers, or in the quiz's object form; none when
// absent or of neither form.
std::optional<std::vector<float>> ReadTable(const std::string& text) {
  // The text is parsed again here so that the object form reaches ReadSalaryFactors with its keys
  // in the order sent.
  const auto ordered = JsonReader::ParseOrderedObject(text);
  if (!ordered) return std::nullopt;
  const auto it = ordered->find(QuestionChainJob::kSalaryKey);
  if (it == ordered->end() || it->is_null()) return std::nullopt;
  if (it->is_object()) return QuestionController::ReadSalaryFactors(*it);
  if (!it->is_array()) {
    engine::Debug::LogWarning(QuestionChainJob::kUnusableTableLog);
    return std::nullopt;
  }
  std::vector<float> factors;
  for (const auto& entry : *it) {
    // Dumping and parsing again turns the ordered entry into the plain Json that JsonReader takes.
    // Other kinds of entry are skipped, so [1, true, null, 2] gives {1, 2}; a number too large for
    // a float, such as 1e39, is dropped too.
    const Json value = Json::parse(entry.dump());
    if (!value.is_number() && !value.is_string()) continue;
    const auto d = JsonReader::ToDouble(value);
    if (d && std::isfinite(static_cast<float>(*d))) factors.push_back(static_cast<float>(*d));
  }
  return factors;
}

}  // namespace

// An empty table counts as none. Ten questions get the ten defaults unchanged; seven would send
// them through the refit.
std::vector<float> QuestionChainJob::JobSalaryFactors() const {
  std::vector<float> table =
      JobSalary && !JobSalary->empty() ? *JobSalary : QuestionController::DefaultSalaryFactors();
  const int n = static_cast<int>(Questions.size());
  if (static_cast<int>(table.size()) == n) return table;
  // The quiz's refit, which keeps within a table of any length.
  return QuestionController::RefitSalaryFactors(table, n);
}

std::optional<QuestionChainJob> QuestionChainJob::Read(const std::string& text, std::string* why) {
  std::string reason;
  auto fail = [why, &reason](std::string r) -> std::optional<QuestionChainJob> {
    reason = std::move(r);
    if (why) *why = reason;
    return std::nullopt;
  };
  const auto root = JsonReader::ParseObject(text);
  if (!root) return fail("not a JSON object");
  const Json* list = JsonReader::Find(*root, kQuestionsKey);
  auto items = QuestionController::ReadQuestions(list, reason);
  if (!items) return fail(reason);

  QuestionChainJob job;
  // The checked items and the raw list are walked by one index, as are answers and alternatives,
  // so QuestionController must keep the reply's order. The raw entry is needed for the chain's own
  // reading of "correct".
  for (size_t k = 0; k < items->size(); ++k) {
    const Question& q = (*items)[k].question;
    // The quiz's reading has found the list of alternatives.
    const Json& alternatives = *JsonReader::Find((*list)[k], "alternatives");
    QuestionChainQuestion chain;
    chain.QuestionId = q.id;
    chain.Question = q.question;
    chain.ImageURL = q.imageUrl.value_or("");
    for (size_t i = 0; i < q.answers.size(); ++i)
      chain.Alternatives.push_back({q.answers[i].answer, q.answers[i].index,
                                    CorrectInt(JsonReader::Find(alternatives[i], "correct"))});
    // The quiz's check by the chain's own reading of "correct".
    const auto shown = chain.Alternatives.begin() + QuestionController::kAnswerButtons;
    // Only alternatives that get a button are searched, so a right one further down does not
    // count.
    if (std::none_of(chain.Alternatives.begin(), shown,
                     [](const QuestionChainAlternative& a) { return a.IsCorrect(); }))
      return fail("a question has no alternative with \"correct\" 1");
    job.Questions.push_back(std::move(chain));
  }
  if (const Json* data = JsonReader::Find(*root, kJobKey); data && data->is_object())
    job.JobData = ReadJob(*data);
  job.JobSalary = ReadTable(text);
  return job;
}

}  // namespace game
