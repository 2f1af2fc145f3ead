#pragma once
// The older job listing of a city as "get_jobs_for_city.php" answers it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/jobs/Job.h"

namespace game {

struct NewspaperResults {
  std::string LocationName;
  // [0] the price of calling again, [1] of a new paper.
  std::array<int, 2> Prices{0, 0};
  // Some job, the golden one included, is applied for and not yet played.
  bool HasActiveJob = false;
  std::vector<Job> Jobs;
  std::optional<Job> GoldenJob;
  // Seconds until the next golden job, and its ticket price now; read only
  // with a golden job.
  int64_t NextGoldenJob = 0;
  int64_t NextGoldenPrice = 0;
};

}  // namespace game
