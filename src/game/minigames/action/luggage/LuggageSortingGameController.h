#pragma once
// The luggage sorting job: bags tagged with a destination flag drop onto
// conveyor belts; the player taps levers to turn the switchable belts about
// and so routes each bag into the box of its destination, which pays the
// salary per item. A bag in a wrong box is lost. Bags come more often the
// longer the app has run. The shared timer ends play in the time-only end
// popup; the bags stand still under it.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class LuggageSortingBagSpawner;

class LuggageSortingGameController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "LuggageSortingGame";
  static constexpr const char* kAfterCountdown = messages::kAfterCountdown;
  static constexpr int kCountdownSeconds = 3;
  static constexpr float kEndCheckSeconds = 0.1f;

  // The first controller of the scene; a later one destroys its own object.
  static LuggageSortingGameController* instance();

  // From the end of play until the countdown after a continue is over.
  bool isPaused = false;
  engine::Ref<LuggageSortingBagSpawner> spawner;
  // Hidden while this controller is enabled.
  engine::Ref<engine::GameObject> perCamera;
  int MaxTime = 60;

  // Pays the salary per item; the argument is not used.
  void AddGold(int gold);
  void EndGame();
  void AfterCountdown();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine EndGameDelay();

  bool ending_ = false;
};

}  // namespace game
