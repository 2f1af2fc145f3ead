#pragma once
// The slingshot job: balloons rise on both sides while the player pulls
// the stone back and lets go. Every balloon a shot pops pays its value,
// and each further balloon of the same shot pays a growing multiple of its
// own, announced as "Double Pop!", "Triple Pop!" and so on.
#include <string>

#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class SlingshotShooting;
class SlingshotAmmo;
class BalloonManager;

class SlingshotGameController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "SlingshotGame";
  static constexpr const char* kAfterCountdown = messages::kAfterCountdown;
  static constexpr const char* kHideText = "HideText";
  static constexpr const char* kBonusGoldText = "Bonus gold: ";
  static constexpr int kCountdownFrom = 3;
  static constexpr float kTextSeconds = 2;
  static constexpr float kEndCheckSeconds = 0.3f;

  // The announcement of a shot's n-th balloon (n of 2 or more).
  static std::string MultiplierText(int multiplier);

  engine::Ref<SlingshotShooting> shooter;
  engine::Ref<SlingshotAmmo> ammo;
  int MaxTime = 60;
  int ExtraTime = 10;
  engine::Ref<engine::GameObject> goldMultiplierText;
  engine::Ref<engine::GameObject> bonusGoldText;
  engine::Ref<engine::GameObject> slingshot;
  engine::Ref<engine::GameObject> stone;
  // Balloons popped by the shot in flight.
  int goldMultiplier = 0;
  // What the multiples of that shot earned above the balloons' values.
  int bonusGold = 0;
  bool isPaused = false;

  int GoldMultiplier() const { return goldMultiplier; }
  void set_GoldMultiplier(int value) { goldMultiplier = value; }

  void AddGold(int gold);
  void ShowGoldMultiplierText();
  void HideText();
  void EndGame();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);
  void AfterCountdown();

  void Awake() override;
  void Start() override;

 private:
  BalloonManager* Spawner() const;
  engine::Routine EndGameDelay();

  bool ending_ = false;
};

}  // namespace game
