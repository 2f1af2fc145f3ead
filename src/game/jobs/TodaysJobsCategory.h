#pragma once
// One row of today's jobs: the job of the day of one category with its
// diploma level and stamp, greyed once the category was landed on today.
// While a magnet is placed the row is the target for its category.
#include <array>
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/jobs/JobDiplomaView.h"
#include "game/jobs/JobModel.h"

namespace game {

class JobSpinnerWheelArea;

class TodaysJobsCategory : public engine::Behaviour {
 public:
  static constexpr float kColorSeconds = 0.25f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kLockedAlpha = 0.5f;
  static constexpr float kGrey = 140.0f / 255.0f;

  int64_t CategoryId = 0;
  engine::Ref<engine::SpriteRenderer> BackgroundColor;
  engine::Ref<engine::TextLabel> JobName;
  JobDiplomaView Diploma;
  engine::Ref<JobSpinnerWheelArea> WheelArea;
  engine::Ref<engine::GameObject> MagnetClickArea;
  engine::Color defaultColor;
  // The job the row shows; none until one came.
  std::optional<JobModel> Job;

  void Awake() override;
  void OnEnable() override;

  void Refresh(bool clearCache);
  void EnableMagnetClick();
  void DisableMagnetClick();
  // The row's magnet click area.
  void PlacedMagnet();

 private:
  void Render(const JobModel& job);
};

}  // namespace game
