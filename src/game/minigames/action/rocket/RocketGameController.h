#pragma once
// The rocket launch job: a row of levels, each a queue of spinning rockets
// riding a path and a set of targets. A tap fires the first rocket the way
// it points; clearing a level pays the salary per item and starts the next;
// a rocket that hits nothing costs a life. The last level cleared or the
// lives gone end the job in the end popup, whose continue gives lives and
// replays the current level.
#include <vector>

#include "engine/GameObject.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class GameLivesScript;

class RocketGameController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "RocketGame";
  static constexpr int kCountdownSeconds = 3;
  static constexpr float kLevelGapSeconds = 2;
  // The lives row always has five, whatever MaxLives says.
  static constexpr int kLivesInRow = 5;
  static constexpr const char* kNoSuchLevelLog = "The rocket game has no level at index ";

  engine::Ref<engine::GameObject> activeLevelObject;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> rocket;
  std::vector<engine::Ref<engine::GameObject>> levels;
  int currentLevel = 0;
  int lastLevel = 0;
  bool isPaused = false;
  int MaxLives = 5;
  int ExtraLives = 3;
  engine::Ref<engine::GameObject> countdown;

  void NextLevel();
  // Restarts levels[currentLevel] 2 s from now, with all its rockets and
  // targets.
  void SetupLevel();
  void EndGame();
  void AddGold(int gold);
  // The lives row: the salary counter's, else the scene's.
  GameLivesScript* Lives() const;

  void StartGame();
  void PauseGame();
  void ContinueGame(int lives);

  void Awake() override;
  void Start() override;

 private:
  void AfterCountdown();
  void SetActive();
  engine::GameObject* Level(int index) const;

  bool ended_ = false;
};

}  // namespace game
