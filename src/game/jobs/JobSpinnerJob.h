#pragma once
// A job on the wheel: its name and its level's diploma, with the pops of
// the category symbol on the diploma.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/jobs/JobModel.h"
#include "game/jobs/TodaysJobsCategory.h"

namespace game {

class JobSpinnerJob : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> JobName;
  engine::Ref<engine::GameObject> DiplomaContainer;
  JobDiplomaView Diploma;
  std::optional<JobModel> Job;

  void SetJob(const JobModel& job);
  void Pop();
  void SelectedPop();
};

}  // namespace game
