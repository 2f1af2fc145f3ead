#pragma once
// The tyre job, played with lives: a tyre bounces by itself along a track
// that scrolls from right to left; a tap slams it down early so that it
// clears gaps and spikes. A fall or a spike costs a life and restarts the
// track; a goal pays the salary per item, gives two lives back and starts
// the next level 3 s later. The last level done or the lives gone end the
// job in the end popup, whose continue gives lives and replays the level.
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class GameLivesScript;
class TyreGameTyre;

class TyreGameController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "TyreGame";
  static constexpr int kCountdownSeconds = 3;
  static constexpr int kFrameRate = 60;

  // The first controller of the scene; a second destroys its own object.
  static TyreGameController* instance();

  engine::Ref<TyreGameTyre> tyre;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Collider2D> coll;
  std::vector<engine::Ref<engine::GameObject>> particlesToRemove;
  bool isPaused = false;
  int JobLives = 5;
  int ExtraLives = 3;

  void EndGame();
  void AddGold(int gold);
  void SubtractGold(int gold);
  // The lives row: the salary counter's, else the scene's.
  GameLivesScript* Lives() const;
  // Whether the end popup is up (or on its way) for this run.
  bool Ended() const { return ended_; }

  void StartGame();
  void PauseGame();
  void ContinueGame(int lives);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AfterCountdown();
  bool TapThisFrame();

  bool ended_ = false;
};

}  // namespace game
