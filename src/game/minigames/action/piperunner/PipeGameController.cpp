/*
 * Takes the job from its introduction to the end popup and back into play. StartGame and
 * ContinueGame both run a countdown and schedule AfterCountdown, which is what lets the runner go.
 * EndGame opens the popup, saves the runner's speed in prePauseVel and stops it; AfterCountdown
 * later restores that speed. isPaused stays set from the end of play until that release.
 */
#include "game/minigames/action/piperunner/PipeGameController.h"

#include <algorithm>

#include "engine/InstanceSlot.h"
#include "game/minigames/action/piperunner/PipeGamePlayer.h"
#include "game/minigames/action/piperunner/PipeGamePlayerCollision.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {
// The row wired to the counter wins over the shared instance. The result can be null, so callers
// test it.
GameLivesScript* LivesRow(const CashCounterScript* counter) {
  if (counter && counter->GameLives) return counter->GameLives.get();
  return GameLivesScript::Instance();
}
}  // namespace

PipeGameController* PipeGameController::instance() {
  return engine::InstanceSlot<PipeGameController>().get();
}

void PipeGameController::Awake() {
  engine::InstanceSlot<PipeGameController>() = this;
  Handle(kStartGame, &PipeGameController::StartGame);
  Handle(kPauseGame, &PipeGameController::PauseGame);
  Handle(kContinueGame, &PipeGameController::ContinueGame);
  Handle(kAfterCountdown, &PipeGameController::AfterCountdown);
  // Only the success salary is set on the counter, in Start.
  ReadJobValues(*this);
  FirebaseManager::LogScreen(kScreenName);
}

void PipeGameController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void PipeGameController::Start() {
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  if (GameLivesScript* row = LivesRow(CashCounter)) row->SetLives(gameObject(), Lives, true);
  if (CashCounter) CashCounter->SuccessSalary = MinSuccessSalary;
}

void PipeGameController::StartGame() {
  HideIntro(*this);
  // The countdown may finish after this controller is gone, so the callback holds a reference and
  // tests it. It only brings the exit button back.
  CountdownScript::Start(
      kCountdownSeconds, transform(),
      [self = engine::Ref<PipeGameController>(this)] {
        if (self) ShowJobExit(*self, true);
      },
      false);
  // Play is released by this separate message, timed with the same number of seconds as the
  // countdown.
  Invoke(kAfterCountdown, kCountdownSeconds);
  if (worldObject) worldObject->SetActive(true);
  if (playerObject) playerObject->SetActive(true);
}

void PipeGameController::AfterCountdown() {
  if (pCollision) pCollision->boosted = false;
  isPaused = false;
  // A saved speed of 0, as when play ends during a stun, resumes at 1, and a saved 12 resumes at
  // 10. Without the lower bound the runner could be released and never move.
  prePauseVel = std::clamp(prePauseVel, kSlowestResume, kFastestResume);
  if (player) {
    player->velocity = prePauseVel;
    player->stunned = false;
  }
  // The game has no time limit: a timer without a receiver is left alone,
  // so that it neither ends play nor plays its clock at zero.
  if (CashCounter && CashCounter->GameTimer && CashCounter->GameTimer->caller())
    CashCounter->GameTimer->StartTimer();
}

void PipeGameController::AddGold(int gold) {
  if (CashCounter) CashCounter->AddCash(gold, false);
}

void PipeGameController::SubtractGold(int gold) {
  if (CashCounter) CashCounter->SubtractCash(gold);
}

void PipeGameController::PauseGame() { EndGame(); }

void PipeGameController::EndGame() {
  // A second "PauseGame" while the popup is open opens no second one.
  if (isPaused && MiniGameEndedPopup::Instance()) return;
  // Out of play the end popup is the way out; a quit would write the job a
  // second time.
  ShowJobExit(*this, false);
  const int32_t earned = EarnedCash(*this);
  ShowEndPopup(*this, earned, 0, ExtraLives);
  isPaused = true;
  // Without a player the popup has still opened and the pause still holds; only the speed has
  // nothing to save.
  if (!player) return;
  // During a boost the current velocity is the raised one, so the speed from before the boost is
  // kept instead. The read must come before velocity is set to 0 below, or an unboosted runner
  // would lose its speed and resume at the slowest one.
  prePauseVel = pCollision && pCollision->boosted ? pCollision->prevVelocity : player->velocity;
  player->stunned = true;
  player->velocity = 0;
}

void PipeGameController::ContinueGame(int lives) {
  if (GameLivesScript* row = LivesRow(CashCounter)) row->SetActiveLives(lives);
  CountdownScript::Start(
      kCountdownSeconds, transform(),
      [self = engine::Ref<PipeGameController>(this)] {
        if (self) ShowJobExit(*self, true);
      },
      false);
  Invoke(kAfterCountdown, kCountdownSeconds);
}

}  // namespace game
