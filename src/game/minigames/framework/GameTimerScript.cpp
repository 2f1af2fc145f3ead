/*
 * Counts timeLeft down by the real time between frames and, at zero, pauses itself and sends
 * kPauseGame to the caller. SetTimer gives the time and the receiver but does not start the count;
 * StartTimer does, and StopTimer halts it along with the clock sound.
 */
#include "game/minigames/framework/GameTimerScript.h"

#include <cmath>
#include <string>

#include "engine/Time.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

void PlayClock() {
  if (auto* audio = AudioHandler::Instance()) audio->PlayClock5Sound(1, 0);
}

}  // namespace

GameTimerScript* GameTimerScript::Instance() {
  engine::GameObject* obj = engine::GameObject::Find(kObjectName);
  return obj ? obj->GetComponent<GameTimerScript>() : nullptr;
}

void GameTimerScript::Update() {
  const float now = Now();
  if (!isPaused && !timeIsFrozen) timeLeft -= now - realtimeStartTime_;
  // playingClock_ lets the sound start once and not again in every frame of the last seconds.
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
  // Rounded up, so 4.2 shows 5, and 0 appears only when the time is over.
  if (!isPaused && timerText)
    timerText->text = std::to_string(static_cast<int64_t>(std::ceil(timeLeft)));
  // Moved on while paused or frozen too, so that time is not taken off afterwards.
  realtimeStartTime_ = now;
}

void GameTimerScript::SetTimer(engine::GameObject* caller, int32_t startTime) {
  timeLeft = static_cast<float>(startTime);
  if (timerText) timerText->text = std::to_string(startTime);
  caller_ = caller;
}

void GameTimerScript::StartTimer() {
  // Without a fresh mark, the first Update would subtract all the time since the last one.
  realtimeStartTime_ = Now();
  isPaused = false;
  playingClock_ = false;
  if (timeLeft < kClockSeconds) {
    playingClock_ = true;
    PlayClock();
  }
}

void GameTimerScript::StopTimer() {
  isPaused = true;
  playingClock_ = false;
  if (auto* audio = AudioHandler::Instance()) audio->StopSound(audio->clock5Source, 0, 1);
}

void GameTimerScript::PauseTimer() {
  if (caller_) caller_->SendMessage(kPauseGame);
}

void GameTimerScript::MeltIceBlock() { StartCoroutine(OneFrame()); }

engine::Routine GameTimerScript::OneFrame() { co_await engine::NextFrame{}; }

}  // namespace game
