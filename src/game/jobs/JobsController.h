#pragma once
// The job wheel popup: the wheel, today's jobs panel, the booster bar and
// the selected-job card.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/PreferenceKeys.h"

namespace game {

class JobSpinnerController;
class JobSpinnerSelectedJobOverlay;
class JobsControllerOnboarding;
class JobsTodaysJobsToggle;

class JobsController : public engine::Behaviour, public JobsKeys {
 public:
  static constexpr const char* kHasPlayedJobPref = "HAS_PLAYED_JOB";
  static constexpr const char* kOnboardingPref = "JOBS_POPUP_ONBOARDING";
  static constexpr const char* kSkipTitle = "Spin/SPIN_SKIP_TITLE";
  static constexpr const char* kSkipText = "Spin/SPIN_SKIP_TEXT";
  static constexpr const char* kYes = "Common texts/COMMON_YES";
  static constexpr const char* kNo = "Common texts/COMMON_NO";
  static constexpr double kStartSeconds = 1;
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kSpinnerHiddenY = -10;
  static constexpr float kSwapArrowsDegrees = -1440;
  static constexpr float kSwapArrowsSeconds = 1;

  // One booster's counter on the bar.
  struct BoosterCounter {
    std::string type;
    engine::Ref<engine::GameObject> AmountContainer;
    engine::Ref<engine::TextLabel> AmountText;
    engine::Ref<engine::GameObject> PlusContainer;
  };

  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> TodaysJobsContainer;
  engine::Ref<engine::GameObject> BoosterContainer;
  engine::Ref<JobSpinnerController> Spinner;
  engine::Ref<JobSpinnerSelectedJobOverlay> SelectedJobOverlayContainer;
  engine::Ref<JobsTodaysJobsToggle> TodaysJobsToggle;
  engine::Ref<engine::GameObject> SwapArrows;
  std::vector<engine::Ref<engine::GameObject>> PositionScripts;
  engine::Ref<engine::GameObject> IntroFinger;
  engine::Ref<engine::GameObject> MagnetFinger;
  engine::Ref<engine::GameObject> DailyJobsFinger;
  engine::Ref<engine::GameObject> MagnetOverlay;
  engine::Ref<JobsControllerOnboarding> Onboarding;
  // respin, magnet, 5050, freeze, bullseye, swap_jobs.
  std::vector<BoosterCounter> Counters;

  // Magnets cost nothing.
  bool MagnetFree = false;
  // The first visit: the spin lands on a fixed angle.
  bool InOnboarding = false;
  // A respin booster is being spent.
  bool loading = false;

  void Awake() override;
  void Start() override;

  // Redraws the six booster counters.
  void RefreshPopup();
  // Redraws one booster's counter.
  void RefreshCounter(const std::string& type);
  // Shows the card with today's job of the category.
  void SelectedCategory(int64_t categoryId);
  void EnableRespin();
  // Hides the card and shows the category view.
  void ShowCategories();
  // Asks whether to leave the wheel.
  void Skip();
  // Spins the swap arrows while a respin booster is spent.
  void SpinSwapArrows();
  // Spends a respin booster to spin again.
  void Respin();
  void Buy5050();
  // The wheel has been introduced: marks it visited and shows the finger.
  void OnboardingClosed();
  // Closes the wheel popup.
  void ClosePopup();

 private:
  engine::Routine Opening();
};

}  // namespace game
