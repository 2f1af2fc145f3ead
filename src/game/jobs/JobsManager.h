#pragma once
// The player's held jobs in the current city, shown as job places. The
// list comes with the city data, or from "get_user_jobs.php" after a job
// has ended or the player was hired. By day, the first held job of a
// render opens its pre-job screen by itself.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

class Job;
class PinPointScript;

class JobsManager : public engine::Behaviour {
 public:
  static constexpr const char* kUserJobsScript = "get_user_jobs.php";
  static constexpr const char* kQuizJobType = "QUIZ";
  // From a job's end to the request for the held jobs.
  static constexpr float kRefreshDelaySeconds = 0.5f;

  // The city whose held jobs are fetched.
  int64_t cityId = 0;
  // The places this manager has placed, in the order of the job list; an
  // entry may be absent.
  std::vector<engine::Ref<PinPointScript>> VisiblePinPoints;

  static JobsManager* Instance();
  // Creates the city's manager under the scene's "CityHandler" and makes it
  // the instance.
  static JobsManager* Init(int64_t cityId);
  // The cached record of a held job, or null. The cache outlives scenes.
  static const Job* GetJob(int64_t userJobId);

  // Records and places the held jobs of a job list.
  void RenderJobs(const Json& jobList);
  void ShowAll();
  // Hides every placed job at once and asks for the held jobs again.
  void RemoveAndRefresh();
  // Asks for the held jobs again, keeping the placed ones.
  void Refresh();
  void setCityId(int64_t id) { cityId = id; }

  void OnDestroy() override;

 private:
  engine::Routine RefreshRoutine();
};

}  // namespace game
