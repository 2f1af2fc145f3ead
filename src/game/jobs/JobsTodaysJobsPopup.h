#pragma once
// Today's jobs panel: one row per wheel band, the swap-jobs button that
// renews the day's jobs, and the magnet hint.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class JobsController;
class JobsTodaysJobsToggle;
class TodaysJobsCategory;

class JobsTodaysJobsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSwapJobsScript = "swap_jobs.php";
  static constexpr const char* kUsedSwapJobsPref = "USED_SWAP_JOBS";
  static constexpr const char* kMagnetIntroKey = "MagnetOverlay";
  static constexpr const char* kIntroOverlaySuffix = "_IntroOverlay";

  engine::Ref<JobsController> Controller;
  engine::Ref<JobsTodaysJobsToggle> Toggle;
  std::vector<engine::Ref<TodaysJobsCategory>> Jobs;
  // A swap is under way, from the booster's spend to the new rows.
  bool swapping = false;

  void SwapJobs();
  void ShowMagnetHint();

 private:
  void Swap();

  // A booster was spent for a renewal that has not been answered yet.
  bool renewalPaid_ = false;
};

}  // namespace game
