#pragma once
// The pipe runner job: fly through the tube steering round its wall; gold
// pays the salary per item, a wooden blocker costs a life and stops the
// runner for 2 s, a booster gives 5 s of high speed that breaks blockers.
// Five lives and no time limit; a continue gives two lives back.
#include "engine/GameObject.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class PipeGamePlayer;
class PipeGamePlayerCollision;

class PipeGameController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "PipeRunnerGame";
  static constexpr const char* kAfterCountdown = messages::kAfterCountdown;
  static constexpr int kCountdownSeconds = 3;
  // The speed a countdown resumes with is kept in this range.
  static constexpr float kSlowestResume = 1;
  static constexpr float kFastestResume = 10;

  // The scene's controller, or null.
  static PipeGameController* instance();

  bool isPaused = false;
  int Lives = 5;
  int ExtraLives = 2;
  engine::Ref<PipeGamePlayer> player;
  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<engine::GameObject> worldObject;
  engine::Ref<PipeGamePlayerCollision> pCollision;
  float prePauseVel = 1;

  void AddGold(int gold);
  void SubtractGold(int gold);
  void EndGame();
  void AfterCountdown();

  void StartGame();
  void PauseGame();
  void ContinueGame(int lives);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
