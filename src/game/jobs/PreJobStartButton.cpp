#include "game/jobs/PreJobStartButton.h"

#include "engine/PlayerPrefs.h"
#include "game/common/Messages.h"
#include "game/jobs/PreJobController.h"

namespace game {

void PreJobStartButton::Awake() { Handle(messages::kClicked, &PreJobStartButton::Clicked); }

void PreJobStartButton::Clicked() {
  // Without a job there is nothing to start; the tap leaves no trace.
  if (!mayClick || !preJobController || !preJobController->Job_) return;
  engine::PlayerPrefs::SetInt(PreJobController::kPlayFingerPref, 1);
  mayClick = false;
  preJobController->StartJob(this);
}

}  // namespace game
