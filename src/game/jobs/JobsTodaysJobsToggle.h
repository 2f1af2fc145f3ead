#pragma once
// The tab that slides today's jobs in and out beside the wheel; while a
// magnet is placed it makes the rows the targets and blocks the wheel.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class JobsController;
class JobsTodaysJobsPopup;

class JobsTodaysJobsToggle : public engine::Behaviour {
 public:
  static constexpr const char* kSeenTodaysJobsPref = "SEEN_TODAYS_JOBS";
  static constexpr const char* kSeenSwapJobsPref = "SEEN_SWAP_JOBS";
  static constexpr double kStartWait = 0.25;
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kStartSeconds = 0.25f;
  static constexpr float kSlideSeconds = 0.5f;

  engine::Ref<JobsController> Controller;
  // Its x scale stretches the slide.
  engine::Ref<engine::GameObject> JobsContainer;
  engine::Ref<JobsTodaysJobsPopup> JobsPopup;
  float ShownX = 0;
  float HiddenX = 0;
  engine::Ref<engine::GameObject> ClickBlock;
  engine::Ref<engine::GameObject> SwapIntroOverlay;

  bool Shown = false;
  bool toggling = false;

  void Awake() override;
  void Start() override;
  // The tab itself.
  void Clicked();
  void Toggle(bool usingMagnet);
  void ShowMagnet();
  void DisableMagnets();

 private:
  engine::Routine SlideToHidden();
};

}  // namespace game
