/*
 * Switches a job's stamp and diploma pictures on or off from its level and result, skipping any
 * object that is not set.
 */
#include "game/jobs/JobDiplomaView.h"

namespace game {

void JobDiplomaView::Show(const JobModel& job, bool withStamps) const {
  if (withStamps) {
    if (Approved) Approved->SetActive(job.DiplomaSuccess);
    if (Failed) Failed->SetActive(!job.DiplomaSuccess && job.Played);
  }
  // A level outside 1 to 3, such as the default 0, hides every diploma.
  for (int level = 1; level <= 3; ++level) {
    const auto& plain = Diplomas[level - 1];
    const auto& success = DiplomasSuccess[level - 1];
    const bool shown = job.JobLevel == level;
    if (plain) plain->SetActive(shown);
    if (success) success->SetActive(shown && job.DiplomaSuccess);
  }
}

}  // namespace game
