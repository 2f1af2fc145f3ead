/*
 * Runs the locksmith job from the intro to the end popup. StartGame and ContinueGame both lead
 * through a countdown to Begin, which opens play; from then on Update turns presses into taps,
 * judged by the dot's overlap with the pin. PauseGame and endGame meet in Stop, which closes input
 * at once and leaves the result to a coroutine. The flags canClick and ending_ carry the state
 * between these phases.
 */
#include "game/minigames/action/locksmith/LocksmithController.h"

#include <cmath>
#include <random>

#include "engine/Input.h"
#include "engine/World.h"
#include "game/minigames/action/locksmith/LocksmithLock.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

constexpr float kMusicFadeSeconds = 1;

}  // namespace

void LocksmithController::Awake() {
  Handle(kStartGame, &LocksmithController::StartGame);
  Handle(kPauseGame, &LocksmithController::PauseGame);
  Handle(kContinueGame, &LocksmithController::ContinueGame);
  // The name must match the one EndGameDelay passes to Invoke.
  Handle("showEndPopup", &LocksmithController::showEndPopup);
  PrepareJobGame(*this, kScreenName);
}

void LocksmithController::Start() {
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  SetGameTimer(*this, MaxTime);
  if (musicSource) {
    // The clip is chosen before the source is enabled, because enabling it is what starts the
    // music.
    PickMusicClip(*musicSource, musicClips);
    musicSource->set_enabled(true);
  }
}

void LocksmithController::StartGame() {
  HideIntro(*this);
  CountdownThen(*this, kCountdownSeconds, &LocksmithController::Begin);
}

void LocksmithController::Begin() {
  // Cleared for every round, so that the Stop after extra time can start EndGameDelay again.
  ending_ = false;
  StartGameTimer(*this);
  canClick = true;
  // The direction has to be set before the pin is moved: SetNewRotation multiplies its step by it,
  // and a direction of 0 would give a step of 0. The dot's speed is not reset here, so a continued
  // game keeps it.
  if (locksmithDot) locksmithDot->direction = -1;
  if (locksmithPin) locksmithPin->SetNewRotation(true);
  if (auto* wiggle = engine::FindObjectOfType<LocksmithWiggle>()) wiggle->StartWiggling();
  if (miniPickSource) miniPickSource->Play();
  ShowJobExit(*this, true);
  FadeMusic(kMusicLow, 1);
}

// A frame yields at most one tap, however many touches began in it and whether or not the mouse
// button went down too.
bool LocksmithController::PressedThisFrame() const {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

void LocksmithController::Update() {
  if (canClick && PressedThisFrame()) Tap();
}

void LocksmithController::Tap() {
  if (!locksmithDot) return;
  if (locksmithDot->IsInsideDot()) {
    // IncreaseSpeed reverses the dot first, so that SetNewRotation reads the new direction and
    // puts the pin ahead of the dot rather than behind it.
    locksmithDot->IncreaseSpeed();
    if (locksmithPin) locksmithPin->SetNewRotation(false);
    AddCash(1);
    WiggleLock();
    return;
  }
  locksmithDot->ResetSpeed();
  WigglePad();
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayWrongSound(1);
}

void LocksmithController::AddCash(float factor) {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1);
  // With a salary of 5 and a factor of 0.5, the product 2.5 becomes 2; with a salary of 7, 3.5
  // becomes 4.
  const int pay = static_cast<int>(std::nearbyint(static_cast<float>(SalaryPerItem) * factor));
  if (CashCounter) CashCounter->AddCash(pay, false);
}

void LocksmithController::Trigger(const char* name) {
  if (padLockAnimator) padLockAnimator->SetTrigger(name);
}

void LocksmithController::WiggleLock() {
  if (lockWiggleSource) lockWiggleSource->Play();
  Trigger(kLockWiggle);
}

void LocksmithController::WigglePad() {
  if (padWiggleSource) padWiggleSource->Play();
  Trigger(kPadWiggle);
}

void LocksmithController::OpenLock() {
  if (openLockSource) openLockSource->Play();
  Trigger(kBreak);
}

void LocksmithController::PauseGame() { Stop(true); }

void LocksmithController::endGame() { Stop(false); }

void LocksmithController::Stop(bool lowerMusic) {
  canClick = false;
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  StopGameTimer(*this);
  if (lowerMusic && musicSource) FadeMusic(musicSource->volume(), kMusicLow);
  // A second Stop in the same round still closes input and can lower the music, but must not start
  // another coroutine, or the result and the popup would come twice.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

// Polls every 0.1 seconds until the salary bar has finished filling, and only then stops the dot,
// the pick and its sound. Taps have been off since Stop, so the dot circles on without effect
// meanwhile.
engine::Routine LocksmithController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  if (locksmithDot) locksmithDot->direction = 0;
  if (auto* wiggle = engine::FindObjectOfType<LocksmithWiggle>()) wiggle->StopWiggling();
  if (miniPickSource) miniPickSource->Stop();
  const int32_t earned = EarnedCash(*this);
  // Earning exactly MinSuccessSalary opens the lock.
  if (earned < MinSuccessSalary)
    WigglePad();
  else
    OpenLock();
  Invoke("showEndPopup", kPopupAfterSeconds);
}

void LocksmithController::showEndPopup() {
  // Not when the job was quit while the lock opened: it is already on its way out.
  ShowTimedEndPopup(*this, ExtraTime);
}

void LocksmithController::ContinueGame(int seconds) {
  SetGameTimer(*this, seconds);
  CountdownThen(*this, kCountdownSeconds, &LocksmithController::Begin);
}

void LocksmithController::FadeMusic(float from, float to) {
  FadeVolume(musicTween_, musicSource, from, to, kMusicFadeSeconds);
}

}  // namespace game
