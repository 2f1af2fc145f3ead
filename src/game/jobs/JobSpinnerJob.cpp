/*
 * Stores a wheel job, writes its name and diploma, and passes pops on to the diploma container;
 * absent scene objects are skipped.
 */
#include "game/jobs/JobSpinnerJob.h"

#include "game/jobs/JobSpinnerSymbol.h"

namespace game {

void JobSpinnerJob::SetJob(const JobModel& job) {
  Job = job;
  if (JobName) JobName->text = job.Name;
  Diploma.Show(job, false);
}

void JobSpinnerJob::Pop() {
  if (DiplomaContainer) PopScale(DiplomaContainer->transform());
}

void JobSpinnerJob::SelectedPop() {
  if (DiplomaContainer) SelectedPopScale(DiplomaContainer->transform());
}

}  // namespace game
