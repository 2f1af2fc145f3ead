/*
 * Brings a job's values from the parameter bundle into a mini game. One ReadJobValues checks and
 * parses the bundle, the other copies the outcome into a controller, and PrepareJobGame builds on
 * the second to set up the cash counter and log the screen.
 */
#include "game/minigames/framework/MiniGameBehaviour.h"

#include <optional>

#include "engine/Debug.h"
#include "game/common/ParameterPassing.h"
#include "game/common/WholeNumber.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/services/FirebaseManager.h"

namespace game {
namespace {

template <class T>
T Number(const Bundle& bundle, const char* key) {
  // A missing key and a value that does not parse both end as 0: "abc" under "job_id" gives 0.
  const auto it = bundle.find(key);
  return it == bundle.end() ? T{0} : ParseWhole<T>(it->second).value_or(T{0});
}

std::optional<std::string> Text(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  if (it == bundle.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<JobValues> ReadJobValues() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  // Without a bundle this starts false, and the && below then never reaches into the empty
  // optional.
  bool complete = bundle.has_value();
  for (const char* key :
       {"job_id", "user_job_id", "salary_per_item", "min_success_salary", "job_level"})
    complete = complete && bundle->contains(key);
  if (!complete) {
    engine::Debug::LogError(MiniGameBehaviour::kMissingJobValuesLog);
    return std::nullopt;
  }
  JobValues values;
  values.JobId = Number<int64_t>(*bundle, "job_id");
  values.UserJobId = Number<int64_t>(*bundle, "user_job_id");
  values.SalaryPerItem = Number<int32_t>(*bundle, "salary_per_item");
  values.MinSuccessSalary = Number<int32_t>(*bundle, "min_success_salary");
  values.JobLevel = Number<int32_t>(*bundle, "job_level");
  // The name and the description are not among the required keys. Left empty here, they let the
  // controller keep its own texts.
  values.JobName = Text(*bundle, "job_name");
  values.JobDescription = Text(*bundle, "description");
  return values;
}

bool ReadJobValues(MiniGameBehaviour& game) {
  const std::optional<JobValues> values = ReadJobValues();
  if (!values) return false;
  game.JobId = values->JobId;
  game.UserJobId = values->UserJobId;
  game.SalaryPerItem = values->SalaryPerItem;
  game.MinSuccessSalary = values->MinSuccessSalary;
  game.JobLevel = values->JobLevel;
  if (values->JobName) game.JobName = *values->JobName;
  if (values->JobDescription) game.JobDescription = *values->JobDescription;
  return true;
}

void PrepareJobGame(MiniGameBehaviour& game, const std::string& screenName) {
  // The outcome is not checked: if keys are missing, the counter gets the salary and level the
  // game already has. The read must come first, since the counter's target is taken from those
  // fields.
  ReadJobValues(game);
  if (game.CashCounter)
    game.CashCounter->SetSuccessSalary(game.MinSuccessSalary, game.JobLevel, -1);
  FirebaseManager::LogScreen(screenName);
}

}  // namespace game
