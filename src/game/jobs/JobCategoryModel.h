#pragma once
// One category of jobs (one band of the job wheel), with the per-day cache
// of today's job of each category that the wheel, the card and today's
// jobs share.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "game/common/JsonReader.h"
#include "game/jobs/JobModel.h"

namespace game {

class JobCategoryModel : public std::enable_shared_from_this<JobCategoryModel> {
 public:
  static constexpr const char* kJobInCategoryScript = "get_job_in_category.php";
  static constexpr const char* kJobsScript = "get_jobs.php";
  // Followed by the category id, "_" and the game day.
  static constexpr const char* kCachePrefix = "CACHED_JOB_CATEGORY_";

  using JobCallback = std::function<void(const std::optional<JobModel>&)>;
  // The category's jobs, or null when the reply was not usable.
  using JobsCallback = std::function<void(const std::vector<JobModel>*)>;

  int64_t Id = 0;
  std::string Name;
  engine::Color Color;
  std::optional<std::string> ImageUrl;
  // Set by the wheel's watch-to-play.
  bool Playable = false;
  // From "get_jobs.php"; none until fetched.
  std::optional<std::vector<JobModel>> Jobs;
  bool fetchingJobs = false;

  // Shared, so that a reply arriving after the wheel has let the category
  // go finds nothing to fill.
  static std::shared_ptr<JobCategoryModel> Parse(const Json& json);

  // The cache key of a category on the current game day.
  static std::string CacheKey(int64_t categoryId);
  // Today's job of a category. Only a usable reply is cached, so a refusal
  // or a failed request is asked again on the next call; both call back
  // with no job.
  static void GetJobInCategory(int64_t categoryId, JobCallback callback);
  // The category's job list: a filled list answers at once and is still
  // refreshed; a request on its way makes this call do nothing.
  void GetJobs(JobsCallback callback);

  // A web colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a
  // colour name; none when it is neither.
  static std::optional<engine::Color> ParseHtmlColor(const std::string& text);
  // The job of a "get_job_in_category.php" reply text, or none.
  static std::optional<JobModel> JobOfReply(const std::string& text);
};

}  // namespace game
