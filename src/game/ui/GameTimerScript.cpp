/*
 * Runs a countdown from real-time stamps and drives its label, the clock sound and the message at
 * zero. SetTimer supplies the time and the receiver, StartTimer takes a fresh stamp, and each
 * Update subtracts what has passed since the last one. The clock sound belongs to AudioHandler, so
 * its fade runs there as a coroutine, and StartTimer and StopTimer share that fade's handle and
 * the volume to restore.
 */
#include "game/ui/GameTimerScript.h"

#include <cmath>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Time.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

void PlayClock() {
  if (auto* audio = AudioHandler::Instance()) audio->PlayClock5Sound(1, 0);
}

// Waits no time, fades the clock to silence over a second of real time
// (the quit button asks with the game frozen),
// stops it and puts its volume back.
engine::Routine FadeClockOut(engine::Ref<engine::AudioSource> clock, float volume) {
  constexpr float kFadeSeconds = 1;
  co_await Yielders::Get(0);
  for (float t = 0; t < kFadeSeconds && clock;
       t += static_cast<float>(engine::Time::unscaledDeltaTime())) {
    // At t = 0.25 the clock plays at three quarters of its volume. The source is tested again on
    // every pass because it may go away between frames.
    clock->set_volume(volume * (1 - t / kFadeSeconds));
    co_await engine::NextFrame{};
  }
  if (!clock) co_return;
  clock->Stop();
  clock->set_volume(volume);
}

}  // namespace

GameTimerScript* GameTimerScript::Instance() {
  engine::GameObject* obj = engine::GameObject::Find(kObjectName);
  return obj ? obj->GetComponent<GameTimerScript>() : nullptr;
}

void GameTimerScript::Update() {
  const float now = Now();
  // With 10 s left, a stamp of 100 and now at 100.5, 9.5 s remain. The stamp also moves on while
  // paused or frozen, so that time is not charged afterwards.
  if (!isPaused && !timeIsFrozen) timeLeft -= now - realtimeStartTime_;
  if (timeLeft <= kClockSeconds && !isPaused && !playingClock_) {
    playingClock_ = true;
    PlayClock();
  }
  if (timeLeft <= 0) {
    playingClock_ = false;
    if (!isPaused) {
      if (timerText) timerText->text = std::to_string(0);
      // Paused before the message, so a receiver that restarts the timer
      // at once keeps it running.
      isPaused = true;
      PauseTimer();
    }
    return;
  }
  // Rounding up shows 4.2 as 5 and 0.3 as 1, so 0 appears only when the time is really up.
  if (!isPaused && timerText)
    timerText->text = std::to_string(static_cast<int64_t>(std::ceil(timeLeft)));
  realtimeStartTime_ = now;
}

void GameTimerScript::SetTimer(engine::GameObject* caller, int32_t startTime) {
  timeLeft = static_cast<float>(startTime);
  // Written here because Update leaves the label alone while the timer is paused.
  if (timerText) timerText->text = std::to_string(startTime);
  caller_ = caller;
}

void GameTimerScript::CancelClockFade() {
  if (!clockFade_.running()) return;
  auto* audio = AudioHandler::Instance();
  if (!audio) return;
  // A stopped routine never reaches its own ending, so the stop and the volume reset are done
  // here.
  audio->StopCoroutine(clockFade_);
  if (audio->clock5Source) {
    audio->clock5Source->Stop();
    audio->clock5Source->set_volume(clockVolume_);
  }
}

void GameTimerScript::StartTimer() {
  CancelClockFade();
  realtimeStartTime_ = Now();
  isPaused = false;
  playingClock_ = false;
  // Exactly 5 s is left to the next Update, whose test includes the limit.
  if (timeLeft < kClockSeconds) {
    playingClock_ = true;
    PlayClock();
  }
}

void GameTimerScript::StopTimer() {
  isPaused = true;
  playingClock_ = false;
  auto* audio = AudioHandler::Instance();
  // A second stop during a fade must not go on: it would record the half-faded volume as the one
  // to restore.
  if (!audio || !audio->clock5Source || clockFade_.running()) return;
  clockVolume_ = audio->clock5Source->volume();
  clockFade_ = audio->StartCoroutine(FadeClockOut(audio->clock5Source, clockVolume_));
}

void GameTimerScript::PauseTimer() {
  if (caller_) caller_->SendMessage(kPauseGame);
}

void GameTimerScript::MeltIceBlock() { StartCoroutine(OneFrame()); }

engine::Routine GameTimerScript::OneFrame() { co_await engine::NextFrame{}; }

}  // namespace game
