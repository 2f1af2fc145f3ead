/*
 * Reads a job from a JSON reply and derives its success ratio from the total counts.
 */
#include "game/jobs/JobModel.h"

namespace game {

float JobModel::JobSuccessRatio() const {
  const int64_t tries = JobTotalTries();
  // Without this a job with no tries would divide 0 by 0 and give NaN.
  if (tries == 0) return 0;
  // The division is done in doubles, as whole numbers would cut it to 0: 3 successes and 1 fail
  // give 0.75.
  return static_cast<float>(static_cast<double>(JobTotalSuccess) / static_cast<double>(tries));
}

JobModel JobModel::Parse(const Json& json) {
  JobModel m;
  m.Id = JsonReader::Long(json, "id");
  if (JsonReader::Has(json, "job_chain_id")) m.JobChainId = JsonReader::Long(json, "job_chain_id");
  if (JsonReader::Has(json, "category_id")) m.CategoryId = JsonReader::Long(json, "category_id");
  m.SceneName = JsonReader::String(json, "scene_name");
  m.Name = JsonReader::String(json, "local_name");
  m.CategoryName = JsonReader::String(json, "category_name");
  m.ShortDescription = JsonReader::String(json, "local_short_description");
  m.BossDescription = JsonReader::String(json, "local_boss_description");
  m.Description = JsonReader::String(json, "local_description");
  m.MaxSalary = JsonReader::Int(json, "max_salary");
  m.MinSuccessSalary = JsonReader::Int(json, "min_success_salary");
  m.SalaryPerItem = JsonReader::Int(json, "salary_per_item");
  m.Energy = JsonReader::Int(json, "energy");
  m.JobLevel = JsonReader::Int(json, "job_level");
  m.SearchPreassure = JsonReader::Int(json, "search_preassure");
  m.JobTotalSuccess = JsonReader::Long(json, "job_total_success");
  m.JobTotalFails = JsonReader::Long(json, "job_total_fails");
  // The key itself marks the job as played, so a diploma_success of 0 gives Played true and
  // DiplomaSuccess false.
  m.Played = JsonReader::Has(json, "diploma_success");
  m.DiplomaSuccess = JsonReader::Long(json, "diploma_success") == 1;
  return m;
}

}  // namespace game
