#pragma once
// The firefighter job: fires break out at random windows and grow until
// the water jet puts them out; a fire put out pays the salary per item
// scaled by its size when the water first reached it. Fires come faster
// and faster; each one put out slows them a little.
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class FirefighterWaterBeam;
class FirefighterWindow;

class FirefighterController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "Firefighter";
  static constexpr float kStartWait = 3;
  static constexpr float kStartFactor = 0.9f;
  static constexpr float kWaitFactor = 0.95f;
  static constexpr float kMinWait = 1.5f;
  static constexpr float kPutOutBonus = 0.4f;
  static constexpr float kEndCheckSeconds = 0.3f;
  static constexpr float kSoundLow = 0.2f;
  // The help hand points at this window, so the building needs it.
  static constexpr size_t kHelpWindow = 4;

  float WaitTime = kStartWait;
  int MaxTime = 40;
  int ExtraTime = 10;
  std::vector<engine::Ref<FirefighterWindow>> Windows;
  engine::Ref<FirefighterWaterBeam> WaterBeam;
  engine::Ref<FirefighterWindow> LastWindow;
  engine::Ref<engine::AudioSource> BackgroundSound;
  engine::Coroutine fireRoutine;

  void AddCash(float factor);
  void endGame();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;

 private:
  void Countdown(bool first);
  void FadeSound(float to);
  engine::Routine startFires();
  engine::Routine EndGameDelay();

  engine::Tweener soundTween_;
  bool ending_ = false;
};

}  // namespace game
