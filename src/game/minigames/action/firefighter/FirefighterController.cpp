/*
 * Runs a round of the firefighter job from the intro to the end popup. Starting and continuing
 * both go through Countdown, whose callback starts the timer, shows the jet and launches
 * startFires. That routine lights windows at random and sleeps WaitTime between them, a value it
 * shortens and AddCash lengthens. PauseGame ends play; ending_ keeps it from doing so twice and
 * blocks pay until the next countdown has run out.
 */
#include "game/minigames/action/firefighter/FirefighterController.h"

#include <cmath>
#include <random>

#include "engine/World.h"
#include "game/minigames/action/firefighter/FirefighterFireScript.h"
#include "game/minigames/action/firefighter/FirefighterWaterBeam.h"
#include "game/minigames/action/firefighter/FirefighterWindow.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;
constexpr float kSoundFadeSeconds = 1;

}  // namespace

void FirefighterController::Awake() {
  Handle(kStartGame, &FirefighterController::StartGame);
  Handle(kPauseGame, &FirefighterController::PauseGame);
  Handle(kContinueGame, &FirefighterController::ContinueGame);
  PrepareJobGame(*this, kScreenName);
}

void FirefighterController::Start() {
  PrepareIntro(*this);
  ClearJobParameters();
  if (CashCounter) {
    CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
    if (CashCounter->GameTimer) CashCounter->GameTimer->SetTimer(gameObject(), MaxTime);
  }
  WaitTime = kStartWait;
}

void FirefighterController::StartGame() {
  HideIntro(*this);
  Countdown(true);
}

void FirefighterController::ContinueGame(int seconds) {
  SetGameTimer(*this, seconds);
  Countdown(false);
}

void FirefighterController::Countdown(bool first) {
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<FirefighterController>(this), first] {
        // The countdown may outlast the controller, so the callback holds a handle and gives up
        // when it is gone.
        if (!self) return;
        self->ending_ = false;
        // The first round has its wait from Start; a continued one drops the pace reached before
        // and begins again at three seconds.
        if (!first) self->WaitTime = kStartWait;
        StartGameTimer(*self);
        if (self->WaterBeam) self->WaterBeam->ShowBeam();
        // Two routines running at once would light fires at double pace and both shorten WaitTime.
        if (self->fireRoutine) self->StopCoroutine(self->fireRoutine);
        self->fireRoutine = self->StartCoroutine(self->startFires());
        ShowJobExit(*self, true);
        if (first && self->MiniGameHelp && self->Windows.size() > kHelpWindow &&
            self->Windows[kHelpWindow])
          self->MiniGameHelp->ShowClick(self->Windows[kHelpWindow]->transform()->position(), true);
        self->FadeSound(1);
      },
      false);
}

void FirefighterController::FadeSound(float to) {
  if (!BackgroundSound) return;
  // A fade up begins at the low level whatever the volume is now; a fade down begins at the
  // current volume, so it can cut into an unfinished fade up without a jump.
  const float from = to >= 1 ? kSoundLow : BackgroundSound->volume();
  FadeVolume(soundTween_, BackgroundSound, from, to, kSoundFadeSeconds);
}

engine::Routine FirefighterController::startFires() {
  // With an empty list, size() - 1 would wrap to a huge bound and the pick would index past the
  // end.
  if (Windows.empty()) co_return;
  std::mt19937& random = engine::World::Current().random();
  while (true) {
    FirefighterWindow* window = nullptr;
    // Every window burning: one draw a frame until a fire goes out.
    while (true) {
      const size_t pick = std::uniform_int_distribution<size_t>(0, Windows.size() - 1)(random);
      window = Windows[pick].get();
      if (window && window->Fire && !window->Fire->Burning) break;
      co_await engine::NextFrame{};
    }
    // Drawing the window that was put out last lights nothing, though the wait below still runs
    // and shortens. After a fire is lit, a wait of 3 becomes 2.7 before the sleep and, with no
    // fire put out meanwhile, 2.565 after it.
    if (window != LastWindow.get()) {
      window->StartFire();
      WaitTime *= kStartFactor;
    }
    co_await engine::WaitForSeconds(WaitTime);
    // The floor is applied after the sleep, so a wait of 1.5 followed by a new fire sleeps 1.5 *
    // 0.9 = 1.35 seconds.
    WaitTime = std::max(WaitTime * kWaitFactor, kMinWait);
  }
}

void FirefighterController::AddCash(float factor) {
  // A fire still shrinking when play ended goes out unpaid: the end popup
  // has read the salary.
  if (ending_) return;
  WaitTime += kPutOutBonus;
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1);
  // Halves to even, as the salary's rounding everywhere else.
  const int pay = static_cast<int>(std::nearbyint(static_cast<float>(SalaryPerItem) * factor));
  if (CashCounter) CashCounter->AddCash(pay, false);
}

void FirefighterController::PauseGame() {
  // Out of play the end popup is the way out; a quit would write the job a
  // second time.
  ShowJobExit(*this, false);
  if (!ending_) {
    ending_ = true;
    endGame();
  }
  FadeSound(kSoundLow);
}

void FirefighterController::endGame() {
  if (WaterBeam) WaterBeam->HideBeam();
  // This stops new fires from being lit; those already burning run in their own routines and go
  // on.
  if (fireRoutine) StopCoroutine(fireRoutine);
  fireRoutine = {};
  StartCoroutine(EndGameDelay());
}

engine::Routine FirefighterController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  ShowTimedEndPopup(*this, ExtraTime);
}

}  // namespace game
