#pragma once
// The tourist center's job card: one job's name, quiz or game type, short
// description, energy cost and maximum salary, with a direct application
// and no hire roll. An accepted application reloads the city.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/jobs/Job.h"

namespace game {

class JobObjectScript : public engine::Behaviour {
 public:
  static constexpr const char* kApplyScript = "apply_to_job.php";
  static constexpr const char* kFailureLog = "Failure in applyToJob: ";
  static constexpr const char* kQuizScene = "Question";
  static constexpr const char* kQuizTag = "QuestionJobs";
  static constexpr const char* kGameTag = "GameJobs";
  static constexpr const char* kUnlockPrefs[] = {"JOB_QUIZ_UNLOCKED", "JOB_GAME_UNLOCKED",
                                                 "NEWSPAPER_UNLOCKED"};
  // The backend's refusals of a job he holds, or while another one waits.
  static constexpr int64_t kCodeTaken = 3;
  static constexpr int64_t kCodeJobWaiting = 4;

  // Scene objects carrying a text label.
  engine::Ref<engine::GameObject> JobTitle;
  engine::Ref<engine::GameObject> QuestionText;
  engine::Ref<engine::GameObject> JobTypeQuizImage;
  engine::Ref<engine::GameObject> JobTypeQuizText;
  engine::Ref<engine::GameObject> MiniGameText;
  engine::Ref<engine::GameObject> JobTypeMiniGameImage;
  engine::Ref<engine::GameObject> JobTypeMiniGameText;
  engine::Ref<engine::GameObject> DescriptionText;
  engine::Ref<engine::GameObject> EnergyValueText;
  engine::Ref<engine::GameObject> MaxSalaryText;
  std::optional<Job> job;

  void SetJob(const Job& JobObject);
  void Apply();

 private:
  void Applied(const std::optional<std::string>& reply);

  // An application is on its way; a second tap waits for its answer.
  bool applying_ = false;
};

}  // namespace game
