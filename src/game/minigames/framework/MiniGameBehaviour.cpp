#include "game/minigames/framework/MiniGameBehaviour.h"

#include <optional>

#include "engine/Debug.h"
#include "game/common/WholeNumber.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/ParameterPassing.h"

namespace game {
namespace {

template <class T>
T Number(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  return it == bundle.end() ? T{0} : ParseWhole<T>(it->second).value_or(T{0});
}

void Copy(const Bundle& bundle, const char* key, std::string& into) {
  const auto it = bundle.find(key);
  if (it != bundle.end()) into = it->second;
}

}  // namespace

bool ReadJobValues(MiniGameBehaviour& game) {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  bool complete = bundle.has_value();
  for (const char* key :
       {"job_id", "user_job_id", "salary_per_item", "min_success_salary", "job_level"})
    complete = complete && bundle->contains(key);
  if (!complete) {
    engine::Debug::LogError(MiniGameBehaviour::kMissingJobValuesLog);
    return false;
  }
  game.JobId = Number<int64_t>(*bundle, "job_id");
  game.UserJobId = Number<int64_t>(*bundle, "user_job_id");
  game.SalaryPerItem = Number<int32_t>(*bundle, "salary_per_item");
  game.MinSuccessSalary = Number<int32_t>(*bundle, "min_success_salary");
  game.JobLevel = Number<int32_t>(*bundle, "job_level");
  Copy(*bundle, "job_name", game.JobName);
  Copy(*bundle, "description", game.JobDescription);
  return true;
}

void PrepareJobGame(MiniGameBehaviour& game, const std::string& screenName) {
  ReadJobValues(game);
  if (game.CashCounter)
    game.CashCounter->SetSuccessSalary(game.MinSuccessSalary, game.JobLevel, -1);
  FirebaseManager::LogScreen(screenName);
}

}  // namespace game
