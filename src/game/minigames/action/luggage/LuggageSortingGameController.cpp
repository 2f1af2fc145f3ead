/*
 * Leads the job from introduction through countdown and play to the end popup, and back into play
 * after a continue. StartGame and ContinueGame both reach play through AfterCountdown; PauseGame
 * and EndGame stop the timer, hold the bags and start the coroutine that shows the popup. The
 * spawner reads isPaused to stop new bags and keep the old ones still, so the flag and the calls
 * to the spawner have to change together.
 */
#include "game/minigames/action/luggage/LuggageSortingGameController.h"

#include "engine/InstanceSlot.h"
#include "game/minigames/action/luggage/LuggageSortingBagSpawner.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {

LuggageSortingGameController* LuggageSortingGameController::instance() {
  return engine::InstanceSlot<LuggageSortingGameController>().get();
}

void LuggageSortingGameController::Awake() {
  engine::Ref<LuggageSortingGameController>& slot =
      engine::InstanceSlot<LuggageSortingGameController>();
  // A second controller leaves before its handlers are registered, so it answers none of these
  // messages.
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  Handle(kStartGame, &LuggageSortingGameController::StartGame);
  Handle(kPauseGame, &LuggageSortingGameController::PauseGame);
  Handle(kContinueGame, &LuggageSortingGameController::ContinueGame);
  Handle(kAfterCountdown, &LuggageSortingGameController::AfterCountdown);
  PrepareJobGame(*this, kScreenName);
}

void LuggageSortingGameController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void LuggageSortingGameController::Start() {
  if (perCamera) perCamera->SetActive(false);
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  if (CashCounter) {
    if (CashCounter->GameTimer) CashCounter->GameTimer->SetTimer(gameObject(), MaxTime);
    CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
  }
}

void LuggageSortingGameController::OnDisable() {
  if (perCamera) perCamera->SetActive(true);
}

void LuggageSortingGameController::StartGame() {
  HideIntro(*this);
  // The callback keeps a Ref and tests it, since the controller may be gone by the time it runs.
  CountdownScript::Start(
      kCountdownSeconds, transform(),
      [self = engine::Ref<LuggageSortingGameController>(this)] {
        if (self) ShowJobExit(*self, true);
      },
      false);
  // Play starts from this delayed message, not from the countdown's callback. Both take
  // kCountdownSeconds, so the two lengths must stay equal.
  Invoke(kAfterCountdown, kCountdownSeconds);
}

void LuggageSortingGameController::ContinueGame(int seconds) {
  // The time is set now, but StartGameTimer is called only in AfterCountdown. Until then isPaused
  // stays true and the bags stay held.
  SetGameTimer(*this, seconds);
  CountdownScript::Start(
      kCountdownSeconds, transform(), [] {}, false);
  Invoke(kAfterCountdown, kCountdownSeconds);
}

void LuggageSortingGameController::AfterCountdown() {
  ending_ = false;
  // The spawner's first enabling drops a bag at once. After a continue this adds no extra bag, as
  // its OnEnable acts only once.
  if (spawner) spawner->set_enabled(true);
  StartGameTimer(*this);
  isPaused = false;
  if (spawner) spawner->ClearLuggagePositions();
}

void LuggageSortingGameController::PauseGame() { EndGame(); }

void LuggageSortingGameController::EndGame() {
  // Positions are recorded first because the freeze reads them. When the end is asked for twice, a
  // body already held is switched off and is skipped, so its saved velocity survives.
  if (spawner) spawner->GetLuggagePositions();
  isPaused = true;
  if (spawner) spawner->FreezeLuggage();
  StopGameTimer(*this);
  // One end popup a run, however often the end is asked for.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

// Looks every 0.1 s whether the salary bar has come to rest, and reads the earned cash only then.
// Earning exactly the minimum salary counts as reaching it.
engine::Routine LuggageSortingGameController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  // The job was quit while the bar filled: it is already on its way out.
  if (JobLeaving(*this)) co_return;
  const int32_t earned = EarnedCash(*this);
  JobEndedPopup::ShowPopup(gameObject(), true, JobLevel, JobId, UserJobId, earned,
                           earned >= MinSuccessSalary);
}

void LuggageSortingGameController::AddGold(int /*gold*/) {
  if (CashCounter) CashCounter->AddCash(SalaryPerItem, false);
}

}  // namespace game
