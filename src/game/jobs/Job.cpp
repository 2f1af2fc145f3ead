/*
 * Builds Job records from the JSON of three sources, each with its own idea of what may be
 * missing. The listing parser refuses an item unless six numbers can be read, the held-job parser
 * insists only on a whole user_job_id, and the single-job parser returns a record whatever it
 * finds. The last two share ReadCommon for the keys they have in common. Each parser starts from a
 * default Job, so a field its source does not carry keeps the default of the class.
 */
#include "game/jobs/Job.h"

#include <charconv>
#include <cmath>

namespace game {
namespace {

// Texts the listing leaves null when they are absent.
std::optional<std::string> TextOrNull(const Json& item, const char* key) {
  const Json* v = JsonReader::Find(item, key);
  return v ? JsonReader::ToString(*v) : std::nullopt;
}

// A missing key and an unreadable number both end as nullopt, so FromListing can refuse either
// with one test.
std::optional<int64_t> Required(const Json& item, const char* key) {
  const Json* v = JsonReader::Find(item, key);
  return v ? JsonReader::ToLong(*v) : std::nullopt;
}

// A flag is true exactly when its number is 1.
bool Flag(const Json& item, const char* key) { return JsonReader::Long(item, key) == 1; }

// The keys the held jobs and the single job share.
void ReadCommon(const Json& item, Job& job) {
  // The job's id and energy stay with the callers: held jobs carry "job_id" and an energy, the
  // single job carries "id" and gets a fixed energy.
  job.JobLevel = JsonReader::Int(item, "job_level");
  // String gives plain text, so the three optional names are set after this even when the key is
  // absent, unlike in the listing, where they stay null.
  job.JobName = JsonReader::String(item, "name");
  job.SceneName = JsonReader::String(item, "scene_name");
  job.LocalName = JsonReader::String(item, "local_name");
  job.DescriptionShort = JsonReader::String(item, "local_short_description");
  job.DescriptionBoss = JsonReader::String(item, "local_boss_description");
  job.Description = JsonReader::String(item, "local_description");
  job.MaxSalary = JsonReader::Int(item, "max_salary");
  job.SalaryPerItem = JsonReader::Int(item, "salary_per_item");
  job.MinSuccessSalary = JsonReader::Int(item, "min_success_salary");
}

}  // namespace

std::string Job::getName() const {
  // An empty localised name counts as absent and falls through to JobName; with neither, the
  // result is an empty text.
  if (LocalName && !LocalName->empty()) return *LocalName;
  return JobName.value_or("");
}

std::optional<int64_t> Job::WholeNumber(const Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // The bounds lie just inside the int64_t range of about 9.22e18, because casting a double
    // beyond it is undefined. 3.0 passes as 3, while 3.5, infinity and NaN give none.
    if (!std::isfinite(d) || std::trunc(d) != d || d >= 9.2e18 || d <= -9.2e18) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    int64_t out = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The parse must use up the whole text: "12" returns here, while "12.0" stops at the point and
    // goes on to the double reading, which ends in the float branch as 12.
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return out;
    if (const auto d = JsonReader::ToDouble(value)) return WholeNumber(Json(*d));
  }
  return std::nullopt;
}

std::optional<Job> Job::FromListing(const Json& item, bool golden) {
  if (!item.is_object()) return std::nullopt;
  const auto id = Required(item, "id");
  const auto level = Required(item, "job_level");
  const auto pressure = Required(item, "search_preassure");
  const auto applied = Required(item, "applied");
  const auto played = Required(item, "played");
  const auto success = Required(item, "success");
  if (!id || !level || !pressure || !applied || !played || !success) return std::nullopt;

  Job job;
  job.Golden = golden;
  job.JobId = *id;
  if (JsonReader::Has(item, "job_chain_id"))
    job.JobChainId = JsonReader::Long(item, "job_chain_id");
  job.JobLevel = static_cast<int>(*level);
  job.SearchPreassure = static_cast<int>(*pressure);
  job.JobName = TextOrNull(item, "name");
  job.SceneName = TextOrNull(item, "scene_name");
  job.LocalName = TextOrNull(item, "local_name");
  job.DescriptionShort = JsonReader::String(item, "local_short_description");
  job.DescriptionBoss = JsonReader::String(item, "local_boss_description");
  job.Description = JsonReader::String(item, "local_description");
  job.MaxSalary = JsonReader::Int(item, "max_salary", kListingMaxSalary);
  job.Energy = JsonReader::Int(item, "energy", kListingEnergy);
  job.Applied = *applied == 1;
  job.Played = *played == 1;
  job.Success = *success == 1;
  // The key being there tells that the job was played, its value how it went: a 0 gives
  // JobPlayedBefore true and DiplomaSuccess false. The three chain jobs below follow the same
  // pattern.
  job.JobPlayedBefore = JsonReader::Has(item, "diploma_success");
  job.DiplomaSuccess = Flag(item, "diploma_success");
  job.JobChainJob1Played = JsonReader::Has(item, "job1_success");
  job.JobChainJob2Played = JsonReader::Has(item, "job2_success");
  job.JobChainJob3Played = JsonReader::Has(item, "job3_success");
  job.JobChainJob1Success = Flag(item, "job1_success");
  job.JobChainJob2Success = Flag(item, "job2_success");
  job.JobChainJob3Success = Flag(item, "job3_success");
  job.JobChainJob1Name = JsonReader::String(item, "job1_name");
  job.JobChainJob2Name = JsonReader::String(item, "job2_name");
  job.JobChainJob3Name = JsonReader::String(item, "job3_name");
  return job;
}

std::optional<Job> Job::FromHeldJob(const Json& item) {
  const Json* userJobId = JsonReader::Find(item, "user_job_id");
  // Read strictly, because a default of 0 would mean a job the player does not hold.
  const auto id = userJobId ? WholeNumber(*userJobId) : std::nullopt;
  if (!id) return std::nullopt;
  Job job;
  job.UserJobId = *id;
  job.JobId = JsonReader::Long(item, "job_id");
  ReadCommon(item, job);
  job.Energy = JsonReader::Int(item, "energy");
  return job;
}

Job Job::FromSingleJob(const Json& data) {
  Job job;
  job.UserJobId = JsonReader::Long(data, "user_job_id");
  job.JobId = JsonReader::Long(data, "id");
  ReadCommon(data, job);
  // The pre-job screen reads the energy cost elsewhere.
  job.Energy = 0;
  return job;
}

}  // namespace game
