/*
 * Runs one tyre job from intro to end popup. StartGame and ContinueGame both start a countdown and
 * book AfterCountdown for its end, which hands over to TyreGameLevelController::InitiateGame.
 * While the tyre is active, Update turns taps into slams. EndGame, reached by a pause message or
 * by winning the last level, puts tyre and level away and shows the popup once per run; ended_
 * remembers that until ContinueGame clears it.
 */
#include "game/minigames/action/tyre/TyreGameController.h"

#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/Time.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/minigames/action/tyre/TyreGameLevel.h"
#include "game/minigames/action/tyre/TyreGameTyre.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameLivesScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {

TyreGameController* TyreGameController::instance() {
  return engine::InstanceSlot<TyreGameController>().get();
}

void TyreGameController::Awake() {
  engine::Ref<TyreGameController>& slot = engine::InstanceSlot<TyreGameController>();
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  Handle(kStartGame, &TyreGameController::StartGame);
  Handle(kPauseGame, &TyreGameController::PauseGame);
  Handle(kContinueGame, &TyreGameController::ContinueGame);
  Handle(messages::kAfterCountdown, &TyreGameController::AfterCountdown);
  PrepareJobGame(*this, kScreenName);
  engine::Time::set_targetFrameRate(kFrameRate);
}

void TyreGameController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TyreGameController::Start() {
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  // The counter is looked up before Lives() is called, because Lives() prefers the counter's row
  // to the scene's.
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  if (GameLivesScript* row = Lives()) row->SetLives(gameObject(), JobLives, true);
  if (CashCounter) CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
  coll = GetComponent<engine::Collider2D>();
}

GameLivesScript* TyreGameController::Lives() const {
  if (CashCounter && CashCounter->GameLives) return CashCounter->GameLives.get();
  return GameLivesScript::Instance();
}

void TyreGameController::StartGame() {
  // The callback holds a Ref and tests it, since the controller may be gone when the countdown
  // calls it. The Invoke below uses the same 3 s, so play starts as the countdown runs out.
  CountdownScript::Start(
      kCountdownSeconds, transform(),
      [self = engine::Ref<TyreGameController>(this)] {
        if (self && self->MiniGameHelp) self->MiniGameHelp->ShowClick({0, 0, 0}, false);
      },
      false);
  HideIntro(*this);
  Invoke(messages::kAfterCountdown, kCountdownSeconds);
}

// Sets the frame rate again because EndGame resets it and a continue comes through here without
// another Awake. InitiateGame may win at once and set ended_, so the exit button is decided after
// it.
void TyreGameController::AfterCountdown() {
  engine::Time::set_targetFrameRate(kFrameRate);
  if (TyreGameLevelController* levels = TyreGameLevelController::instance()) levels->InitiateGame();
  if (JobExitButton && !ended_) JobExitButton->gameObject()->SetActive(true);
}

// A finger counts on every frame it rests inside the tap area, not just on the first; canDown in
// TyreGameTyre::Bounce holds that to one slam per contact. The mouse counts only on the frame of
// the press, wherever it is.
bool TyreGameController::TapThisFrame() {
  if (engine::Input::touchCount() > 0) {
    if (!cam)
      if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
        cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
    if (!cam || !coll) return false;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const engine::Vector3 at = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    return coll->OverlapPoint({at.x, at.y});
  }
  return engine::Input::GetMouseButtonDown(0);
}

void TyreGameController::Update() {
  if (!TapThisFrame()) return;
  // Out of play the tyre is put away: a press under the popup must not
  // push it once it is back.
  TyreGameTyre* t = TyreGameTyre::instance();
  if (t && t->gameObject()->activeInHierarchy()) t->Bounce();
}

void TyreGameController::AddGold(int gold) {
  if (CashCounter) CashCounter->AddCash(gold, false);
}

void TyreGameController::SubtractGold(int gold) {
  if (CashCounter) CashCounter->SubtractCash(gold);
}

// A pause message ends the run and brings up the popup; nothing is suspended.
void TyreGameController::PauseGame() { EndGame(); }

void TyreGameController::EndGame() {
  StopGameTimer(*this);
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  TyreGameLevelController* levels = TyreGameLevelController::instance();
  // The last life may go in the frame the goal ends the last level: one
  // popup.
  if (!ended_) {
    ended_ = true;
    const int32_t earned = EarnedCash(*this);
    // Past the last level there is nothing to continue: a continue would
    // play a level that does not exist.
    const bool cleared = levels && levels->Cleared();
    ShowEndPopup(*this, earned, 0, cleared ? 0 : ExtraLives);
  }
  TrekvaleManager::ResetFramerate();
  for (const auto& effect : particlesToRemove)
    if (effect) engine::Destroy(effect.get());
  particlesToRemove.clear();
  if (levels && levels->currentLevelObject) levels->currentLevelObject->SetActive(false);
  if (TyreGameTyre* t = TyreGameTyre::instance()) t->gameObject()->SetActive(false);
}

// ended_ is cleared so that the exit button can come back and a later EndGame can show its popup.
// currentLevel is left alone, so the level that was lost is played again.
void TyreGameController::ContinueGame(int lives) {
  ended_ = false;
  if (GameLivesScript* row = Lives()) row->SetActiveLives(lives);
  CountdownScript::Start(
      kCountdownSeconds, transform(), [] {}, false);
  Invoke(messages::kAfterCountdown, kCountdownSeconds);
}

}  // namespace game
