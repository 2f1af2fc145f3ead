/*
 * Runs the round from intro to end popup. StartGame shows the parts and counts down,
 * AfterCountdown starts the timer and frees the shooter, and EndGame stops play and waits for the
 * salary bar before the popup. ContinueGame sets a new time and counts down again. The shot's
 * multiplier and bonus are kept here for the texts, while the stone's Reset clears them.
 */
#include "game/minigames/action/slingshot/SlingshotGameController.h"

#include "engine/TextLabel.h"
#include "game/minigames/action/slingshot/BalloonManager.h"
#include "game/minigames/action/slingshot/SlingshotShooting.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::GameObject>& go, const std::string& text) {
  if (!go) return;
  if (auto* label = go->GetComponent<engine::TextLabel>()) label->text = text;
}

void ShowQuitButton(const engine::Ref<SlingshotGameController>& self) {
  if (self) ShowJobExit(*self, true);
}

}  // namespace

std::string SlingshotGameController::MultiplierText(int multiplier) {
  // Five and more share the default text. So would 0 or 1, which is why a caller must pass at
  // least 2.
  switch (multiplier) {
    case 2:
      return "Double Pop!";
    case 3:
      return "Triple Pop!";
    case 4:
      return "Quad Pop!";
    default:
      return "Monster Pop!";
  }
}

void SlingshotGameController::Awake() {
  // Invoke finds a method by its message name, so kAfterCountdown and kHideText have to be
  // registered here as well as the framework's messages.
  Handle(kStartGame, &SlingshotGameController::StartGame);
  Handle(kPauseGame, &SlingshotGameController::PauseGame);
  Handle(kContinueGame, &SlingshotGameController::ContinueGame);
  Handle(kAfterCountdown, &SlingshotGameController::AfterCountdown);
  Handle(kHideText, &SlingshotGameController::HideText);
  PrepareJobGame(*this, kScreenName);
}

void SlingshotGameController::Start() {
  PrepareIntro(*this);
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  if (!CashCounter) return;
  if (CashCounter->GameTimer) CashCounter->GameTimer->SetTimer(gameObject(), MaxTime);
  CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
}

BalloonManager* SlingshotGameController::Spawner() const { return GetComponent<BalloonManager>(); }

void SlingshotGameController::StartGame() {
  HideIntro(*this);
  // The callback holds a Ref instead of a bare this, and ShowQuitButton tests it, since the
  // controller may be gone by the time it runs.
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<SlingshotGameController>(this)] { ShowQuitButton(self); }, false);
  // Balloons may spawn during the countdown already; the player can shoot only after
  // AfterCountdown, 3 seconds later.
  if (BalloonManager* spawner = Spawner()) spawner->set_enabled(true);
  if (slingshot) slingshot->SetActive(true);
  if (stone) stone->SetActive(true);
  Invoke(kAfterCountdown, kCountdownFrom);
}

void SlingshotGameController::AfterCountdown() {
  StartGameTimer(*this);
  if (shooter) shooter->paused = false;
}

// A pause is handled as the end of the round, popup included.
void SlingshotGameController::PauseGame() { EndGame(); }

void SlingshotGameController::EndGame() {
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  StopGameTimer(*this);
  if (shooter) shooter->paused = true;
  if (BalloonManager* spawner = Spawner()) spawner->set_enabled(false);
  // A further call repeats the stops above, which does no harm, but must not start a second
  // coroutine and with it a second popup.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

// Tests the bar before the first wait, so a bar that is already still costs no 0.3 s delay.
engine::Routine SlingshotGameController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  // Not when the job was quit while the bar filled: it is already on its way out.
  ShowTimedEndPopup(*this, ExtraTime);
}

void SlingshotGameController::ContinueGame(int seconds) {
  // Cleared so that the extra time can end in a popup of its own; otherwise EndGame would return
  // early.
  ending_ = false;
  SetGameTimer(*this, seconds);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<SlingshotGameController>(this)] { ShowQuitButton(self); }, false);
  Invoke(kAfterCountdown, kCountdownFrom);
}

void SlingshotGameController::AddGold(int gold) {
  if (CashCounter) CashCounter->AddCash(gold, false);
}

void SlingshotGameController::ShowGoldMultiplierText() {
  if (goldMultiplierText && !goldMultiplierText->activeSelf()) goldMultiplierText->SetActive(true);
  if (bonusGoldText && !bonusGoldText->activeSelf()) bonusGoldText->SetActive(true);
  SetText(goldMultiplierText, MultiplierText(goldMultiplier));
  SetText(bonusGoldText, kBonusGoldText + std::to_string(bonusGold));
  // Each pop's texts stay their full time: an earlier pop's hide must not
  // cut this one short.
  CancelInvoke(kHideText);
  Invoke(kHideText, kTextSeconds);
}

void SlingshotGameController::HideText() {
  if (goldMultiplierText) goldMultiplierText->SetActive(false);
  if (bonusGoldText) bonusGoldText->SetActive(false);
}

}  // namespace game
