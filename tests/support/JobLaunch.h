#pragma once
// The keys a launcher puts for a job before the job's scene opens, as the
// pre-job screen puts them.
#include <optional>
#include <string>
#include <utility>

#include "game/common/ParameterPassing.h"

namespace testing_support {

// A key left out is not put.
struct JobLaunch {
  std::optional<std::string> jobId = std::nullopt;
  std::optional<std::string> userJobId = std::nullopt;
  std::optional<std::string> salaryPerItem = std::nullopt;
  std::optional<std::string> minSuccessSalary = std::nullopt;
  std::optional<std::string> name = std::nullopt;
  std::optional<std::string> description = std::nullopt;
  std::optional<std::string> level = "1";
};

inline void PutJobLaunch(const JobLaunch& launch) {
  const std::pair<const char*, const std::optional<std::string>*> keys[] = {
      {"job_id", &launch.jobId},
      {"user_job_id", &launch.userJobId},
      {"salary_per_item", &launch.salaryPerItem},
      {"min_success_salary", &launch.minSuccessSalary},
      {"job_name", &launch.name},
      {"description", &launch.description},
      {"job_level", &launch.level},
  };
  for (const auto& [key, value] : keys)
    if (*value) game::ParameterPassing::PutParameter(key, **value);
}

// Every key a launch puts taken away again: the scene opens as if no
// launcher had been there.
inline void ClearJobLaunch() {
  for (const char* key : {"job_id", "user_job_id", "salary_per_item", "min_success_salary",
                          "job_name", "description", "job_level"})
    game::ParameterPassing::ClearParameter(key);
}

}  // namespace testing_support
