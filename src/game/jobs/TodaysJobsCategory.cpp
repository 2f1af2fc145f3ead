/*
 * Fills one row with its category's job and shows whether that category is locked today.
 * Activation calls Refresh, which asks for the job and passes it to Render once it comes; Render
 * sets the texts, tints the background and fades the row in. The magnet methods switch the row's
 * click area and pass a tap on to the wheel area.
 */
#include "game/jobs/TodaysJobsCategory.h"

#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "game/common/AlphaScript.h"
#include "game/jobs/JobCategoryModel.h"
#include "game/jobs/JobSpinnerWheelArea.h"

namespace game {

void TodaysJobsCategory::Awake() {
  if (BackgroundColor) defaultColor = BackgroundColor->color();
}

void TodaysJobsCategory::OnEnable() { Refresh(false); }

void TodaysJobsCategory::Refresh(bool clearCache) {
  if (clearCache) {
    engine::PlayerPrefs::DeleteKey(JobSpinnerWheelArea::LockedKey(CategoryId));
    engine::PlayerPrefs::DeleteKey(JobCategoryModel::CacheKey(CategoryId));
    if (WheelArea) WheelArea->Unlock();
    // Render fades in from 0, so a row on screen is faded out first and does not jump.
    if (gameObject()->activeInHierarchy())
      if (auto* fade = GetComponent<AlphaScript>()) fade->Animate(fade->alpha, 0, kFadeSeconds);
  }
  // The reply may come after the row is gone, so the lambda tests self before it draws.
  engine::Ref<TodaysJobsCategory> self(this);
  JobCategoryModel::GetJobInCategory(CategoryId, [self](const std::optional<JobModel>& job) {
    if (self && job) self->Render(*job);
  });
}

void TodaysJobsCategory::Render(const JobModel& job) {
  Job = job;
  if (JobName) JobName->text = job.Name;
  Diploma.Show(job);
  const bool locked = JobSpinnerWheelArea::LockedToday(CategoryId);
  if (BackgroundColor)
    engine::Tweens::Color(BackgroundColor.get(),
                          locked ? engine::Color{kGrey, kGrey, kGrey, 1} : defaultColor,
                          kColorSeconds);
  if (auto* fade = GetComponent<AlphaScript>())
    fade->Animate(0, locked ? kLockedAlpha : 1, kFadeSeconds);
}

void TodaysJobsCategory::EnableMagnetClick() {
  if (WheelArea) WheelArea->RemoveMagnet();
  // A locked category offers no click area; a row without a wheel area counts as unlocked.
  if (MagnetClickArea) MagnetClickArea->SetActive(!(WheelArea && WheelArea->Locked));
}

void TodaysJobsCategory::DisableMagnetClick() {
  if (MagnetClickArea) MagnetClickArea->SetActive(false);
}

void TodaysJobsCategory::PlacedMagnet() {
  if (WheelArea) WheelArea->MagnetPlaced();
}

}  // namespace game
