#pragma once
// The locksmith job, timed: a dot circles the lock and a pin marks a spot
// on the same circle. A tap while the dot overlaps the pin pays the salary
// per item, turns the dot back faster and moves the pin ahead of it; a tap
// beside the pin stops the dot, which takes a second to regain its
// starting speed. At time up the padlock breaks open when the salary
// reached the minimum, or only shakes, and the end popup follows.
#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class LocksmithDot;
class LocksmithPin;

class LocksmithController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "LocksmithGame";
  static constexpr int kCountdownSeconds = 3;
  static constexpr float kEndCheckSeconds = 0.1f;
  static constexpr float kPopupAfterSeconds = 0.75f;
  static constexpr float kMusicLow = 0.2f;
  // The padlock's triggers.
  static constexpr const char* kLockWiggle = "LockWiggle";
  static constexpr const char* kPadWiggle = "PadWiggle";
  static constexpr const char* kBreak = "Break";

  engine::Ref<engine::AudioSource> musicSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  engine::Ref<engine::AudioSource> openLockSource;
  engine::Ref<engine::AudioSource> padWiggleSource;
  engine::Ref<engine::AudioSource> miniPickSource;
  engine::Ref<engine::AudioSource> lockWiggleSource;
  engine::Ref<LocksmithPin> locksmithPin;
  engine::Ref<LocksmithDot> locksmithDot;
  engine::Ref<engine::Animator> padLockAnimator;
  int MaxTime = 80;
  int ExtraTime = 10;
  bool canClick = false;

  // Play from the countdown's end: the timer, the dot and the pin.
  void Begin();
  // Pays the salary per item times the factor, rounded half to even.
  void AddCash(float factor);
  void WiggleLock();
  void WigglePad();
  void OpenLock();
  void showEndPopup();
  // Ends play as time running out does, without lowering the music.
  void endGame();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool PressedThisFrame() const;
  void Tap();
  void Stop(bool lowerMusic);
  void FadeMusic(float from, float to);
  void Trigger(const char* name);
  engine::Routine EndGameDelay();

  engine::Tweener musicTween_;
  bool ending_ = false;
};

}  // namespace game
