/*
 * Slides the panel between two local x positions. A tap and the end of magnet placement both go
 * through Toggle, which flips Shown at once and holds toggling until the slide has ended. The rows
 * belong to the popup; here they are only told when to take magnet clicks.
 */
#include "game/jobs/JobsTodaysJobsToggle.h"

#include <cmath>

#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Messages.h"
#include "game/common/OrvexTween.h"
#include "game/common/Yielders.h"
#include "game/jobs/JobsController.h"
#include "game/jobs/JobsTodaysJobsPopup.h"
#include "game/jobs/TodaysJobsCategory.h"
#include "game/services/FirebaseManager.h"

namespace game {

void JobsTodaysJobsToggle::Awake() { Handle(messages::kClicked, &JobsTodaysJobsToggle::Clicked); }

void JobsTodaysJobsToggle::Start() { StartCoroutine(SlideToHidden()); }

engine::Routine JobsTodaysJobsToggle::SlideToHidden() {
  co_await Yielders::Get(static_cast<float>(kStartWait));
  engine::Vector3 to = transform()->localPosition();
  to.x = HiddenX;
  engine::Tweens::MoveLocal(transform(), to, kStartSeconds)
      .SetDelay(kStartDelay)
      .SetEase(engine::Ease::OutSine);
}

void JobsTodaysJobsToggle::Clicked() { Toggle(false); }

void JobsTodaysJobsToggle::Toggle(bool usingMagnet) {
  if (Controller && Controller->DailyJobsFinger) Controller->DailyJobsFinger->SetActive(false);
  engine::Tweens::Kill(gameObject());
  // A call during a slide is dropped, though by then it has hidden the finger and killed the
  // tweens on this object.
  if (toggling) return;
  engine::PlayerPrefs::SetInt(kSeenTodaysJobsPref, 1);
  toggling = true;

  float target = HiddenX;
  if (Shown) {
    Shown = false;
  } else {
    const float scale = JobsContainer ? JobsContainer->transform()->localScale().x : 1.0f;
    // The panel opens towards larger x whichever of the two is greater: with HiddenX -6, ShownX -2
    // and a scale of 1.5 the target is -6 + 4 * 1.5 = 0.
    target = HiddenX + std::abs(HiddenX - ShownX) * scale;
    Shown = true;
    // Opening for a magnet leaves the pref unset, so the intro still comes at the next opening
    // without one.
    if (FirebaseManager::IsBoosterEnabled(BoosterTypes::BoosterSwapJobs) &&
        engine::PlayerPrefs::GetInt(kSeenSwapJobsPref) == 0 && !usingMagnet) {
      engine::PlayerPrefs::SetInt(kSeenSwapJobsPref, 1);
      if (SwapIntroOverlay) SwapIntroOverlay->SetActive(true);
    }
  }

  engine::Ref<JobsTodaysJobsToggle> self(this);
  const float start = transform()->localPosition().x;
  OrvexTween::Value(
      0, 1, kSlideSeconds, OrvexTweenEase::EaseOut,
      [self, start, target](float v) {
        if (!self) return;
        engine::Vector3 p = self->transform()->localPosition();
        p.x = start + v * (target - start);
        self->transform()->set_localPosition(p);
      },
      [self] {
        if (self) self->toggling = false;
      });
}

void JobsTodaysJobsToggle::ShowMagnet() {
  if (JobsPopup)
    for (auto& row : JobsPopup->Jobs)
      if (row) row->EnableMagnetClick();
  if (ClickBlock) ClickBlock->SetActive(true);
}

void JobsTodaysJobsToggle::DisableMagnets() {
  if (JobsPopup)
    for (auto& row : JobsPopup->Jobs)
      if (row) row->DisableMagnetClick();
  if (ClickBlock) ClickBlock->SetActive(false);
  if (Shown) Toggle(false);
}

}  // namespace game
