#include "game/minigames/framework/JobExitButton.h"

#include "engine/Time.h"
#include "game/common/TrekvaleManager.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/minigames/framework/JobGameController.h"

namespace game {

void JobExitButton::Awake() { Handle("Clicked", &JobExitButton::Clicked); }

void JobExitButton::Clicked() {
  if (!controller || controller->ended || ExitGamePopupScript::Showing()) return;
  controller->StopTimer();
  engine::Time::set_timeScale(0);
  engine::Ref<JobGameController> game = controller;
  ExitGamePopupScript::Show(
      [game] {
        engine::Time::set_timeScale(1);
        TrekvaleManager::ResetFramerate();
        if (game) game->EndGame();
      },
      [game] {
        engine::Time::set_timeScale(1);
        if (game) game->RestartTimer();
      });
}

}  // namespace game
