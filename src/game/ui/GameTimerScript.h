#pragma once
// The game timer on the object "GameTimer": it counts down in real time
// (unaffected by the time scale), shows whole seconds rounded up, plays the
// clock for the last five seconds and sends "PauseGame" to its caller at
// zero. It is paused until StartTimer.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class GameTimerScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "GameTimer";
  static constexpr const char* kPauseGame = "PauseGame";
  static constexpr float kClockSeconds = 5;

  // The timer on the active object named "GameTimer", looked up on every
  // call; null when there is none.
  static GameTimerScript* Instance();

  engine::Ref<engine::TextLabel> timerText;
  float timeLeft = 0;
  bool isPaused = true;
  // Not used.
  engine::Ref<engine::GameObject> iceBlock;
  // While set the time does not run down; the text and the clock go on.
  bool timeIsFrozen = false;

  // The time left and the receiver of "PauseGame"; neither starts nor
  // pauses the timer.
  void SetTimer(engine::GameObject* caller, int32_t startTime);
  // Starts, or resumes with the time that was left.
  void StartTimer();
  // Pauses and fades the clock out over 1 s, in a routine on the sound
  // hub that a resume cancels (else it would silence the clock the resume
  // starts again).
  void StopTimer();
  // Sends "PauseGame" to the caller.
  void PauseTimer();
  // Waits one frame; nothing else.
  void MeltIceBlock();

  engine::GameObject* caller() const { return caller_.get(); }

  void Update() override;

 private:
  engine::Routine OneFrame();
  void CancelClockFade();

  // The running fade of the clock, on the sound hub, and the clock's
  // volume before it.
  engine::Coroutine clockFade_;
  float clockVolume_ = 1;

  float realtimeStartTime_ = 0;
  bool playingClock_ = false;
  engine::Ref<engine::GameObject> caller_;
};

}  // namespace game
