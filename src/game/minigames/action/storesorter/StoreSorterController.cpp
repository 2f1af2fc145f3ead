#include "game/minigames/action/storesorter/StoreSorterController.h"

#include <cmath>
#include <random>

#include "engine/World.h"
#include "game/minigames/action/storesorter/StoreSorterItem.h"
#include "game/minigames/action/storesorter/StoreSorterItemSpawner.h"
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

constexpr int kCountdownFrom = 3;

}  // namespace

void StoreSorterController::Awake() {
  Handle(kStartGame, &StoreSorterController::StartGame);
  Handle(kPauseGame, &StoreSorterController::PauseGame);
  Handle(kContinueGame, &StoreSorterController::ContinueGame);
  PrepareJobGame(*this, kScreenName);
}

void StoreSorterController::Start() {
  PrepareIntro(*this);
  SetGameTimer(*this, MaxTime);
  if (musicSource) {
    PickMusicClip(*musicSource, musicClips);
    musicSource->set_enabled(true);
  }
  if (backgroundSource) backgroundSource->set_enabled(true);
}

void StoreSorterController::StartGame() {
  HideIntro(*this);
  Countdown();
}

void StoreSorterController::ContinueGame(int seconds) {
  SetGameTimer(*this, seconds);
  Countdown();
}

void StoreSorterController::Countdown() {
  CountdownThen(*this, kCountdownFrom, &StoreSorterController::Begin);
}

void StoreSorterController::Begin() {
  ending_ = false;
  StartGameTimer(*this);
  canClick = true;
  ShowJobExit(*this, true);
  if (itemSpawner) itemSpawner->StartSpawning();
  FadeSounds(1, kBackgroundHigh, true);
}

void StoreSorterController::PauseGame() { endGame(); }

void StoreSorterController::endGame() {
  canClick = false;
  // Out of play the end popup is the way out; a quit would write the job a
  // second time.
  ShowJobExit(*this, false);
  // A drag ends with play: held on, the item would hang under the popup and
  // jump to wherever the finger next comes down after a continue.
  if (itemSpawner)
    for (engine::Transform* t : itemSpawner->transform()->children())
      if (auto* item = t->gameObject()->GetComponent<StoreSorterItem>()) item->followMouse = false;
  if (itemSpawner) itemSpawner->StopSpawning();
  FadeSounds(kSoundLow, kSoundLow, false);
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

engine::Routine StoreSorterController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  // Not when the job was quit while the bar filled: it is already on its way out.
  ShowTimedEndPopup(*this, ExtraTime);
}

void StoreSorterController::FadeSounds(float musicTo, float backgroundTo, bool fromLow) {
  auto fade = [&](engine::Tweener& tween, const engine::Ref<engine::AudioSource>& source,
                  float to) {
    if (source) FadeVolume(tween, source, fromLow ? kSoundLow : source->volume(), to, kFadeSeconds);
  };
  fade(musicTween_, musicSource, musicTo);
  fade(backgroundTween_, backgroundSource, backgroundTo);
}

void StoreSorterController::AddCash(float factor) {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1);
  const auto pay =
      static_cast<int32_t>(std::nearbyint(static_cast<double>(SalaryPerItem) * factor));
  if (CashCounter) CashCounter->AddCash(pay, false);
}

}  // namespace game
