#include "game/minigames/framework/JobExitButton.h"

#include <optional>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/jobs/ExitGamePopupScript.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/JobGameController.h"
#include "game/minigames/framework/JobResults.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/ui/GameTimerScript.h"

namespace game {

void JobExitButton::Awake() { Handle(messages::kClicked, &JobExitButton::Clicked); }

MiniGameBehaviour* JobExitButton::Game() {
  if (!behaviour)
    if (engine::GameObject* handler = engine::GameObject::Find(MiniGameBehaviour::kObjectName))
      behaviour = handler->GetComponent<MiniGameBehaviour>();
  return behaviour.get();
}

GameTimerScript* JobExitButton::Timer() {
  MiniGameBehaviour* game = Game();
  return game && game->CashCounter ? game->CashCounter->GameTimer.get() : nullptr;
}

void JobExitButton::Clicked() {
  // The game scene lives on a moment under the coming cover: a second quit
  // would write and load again.
  if (leaving_ || ExitGamePopupScript::Showing()) return;
  // Play is over behind an end popup, whose finish writes the whole result:
  // a quit from under it would write the job a second time.
  if (MiniGameEndedPopup::Instance() || JobEndedPopup::Instance()) return;
  if (controller) {
    AskTheTapGame();
    return;
  }
  // A countdown (a continue's) keeps the timer stopped until it ends; no
  // must leave it so.
  GameTimerScript* timer = Timer();
  const bool timerRan = timer && !timer->isPaused;
  if (timer) timer->StopTimer();
  engine::Time::set_timeScale(0);
  engine::Ref<JobExitButton> self(this);
  ExitGamePopupScript::Show(
      [self] {
        engine::Time::set_timeScale(1);
        TrekvaleManager::ResetFramerate();
        if (!self) return;
        self->leaving_ = true;
        self->SetProperties();
        self->EndGame();
      },
      [self, timerRan] {
        engine::Time::set_timeScale(1);
        if (!self || !timerRan) return;
        if (GameTimerScript* timer = self->Timer()) timer->StartTimer();
      });
}

void JobExitButton::AskTheTapGame() {
  if (controller->ended) return;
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

void JobExitButton::SetProperties() {
  MiniGameBehaviour* game = Game();
  if (!game) {
    engine::Debug::LogError(kNoGameLog);
    MinSuccessSalary = Earned = JobId = 0;
    return;
  }
  MinSuccessSalary = game->MinSuccessSalary;
  Earned = game->CashCounter ? game->CashCounter->CashAmount : 0;
  JobId = game->JobId;
}

void JobExitButton::EndGame() {
  JobResults::Write(Earned, JobId, std::nullopt, Earned >= MinSuccessSalary);
  JobResults::GoBack(isGame);
}

}  // namespace game
