#pragma once
// The recycling job: pieces of waste are thrown in from fixed points, ever
// faster as the time runs down, and the player drags each onto the bin of
// its kind. A right bin pays the salary per item times the piece's
// multiplier, a wrong one costs half a salary per item, the general bin
// takes anything for nothing.
#include <cstdint>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class RecycleCollector;
class RecycleIntroContainer;
class RecycleTrash;

class RecycleController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenPrefix = "RecycleGame - ";
  static constexpr int32_t kDefaultSuccessSalary = 200;
  static constexpr int32_t kDefaultSalaryPerItem = 10;
  static constexpr float kFirstSpawnDelay = 1;
  static constexpr float kLongestSpawnInterval = 2;
  static constexpr float kShortestSpawnInterval = 0.6f;
  static constexpr float kEndDelay = 1;
  static constexpr float kEndCheckSeconds = 0.1f;
  static constexpr float kSoundLow = 0.2f;

  // Seconds to the next piece with `timeLeft` of `maxRoundTime` on the
  // clock.
  static float SpawnInterval(float timeLeft, int32_t maxRoundTime);

  std::vector<engine::Vector3> StartPositions;
  engine::Ref<RecycleTrash> LastRecycleItem;
  // Inactive scene objects the pieces are made from.
  std::vector<engine::Ref<RecycleTrash>> RecycleItems;
  // The parent of every piece; its first child is not a piece.
  engine::Ref<engine::GameObject> ItemsContainer;
  int32_t maxRoundTime = 10;
  int32_t ExtraTime = 10;
  float ItemsStartVelocityX = 0;
  float ItemsStartVelocityY = 0;
  std::vector<engine::Ref<RecycleCollector>> collectors;
  int32_t positionNumber = 0;
  engine::Ref<RecycleTrash> activeTrash;
  bool isPaused = false;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::AudioSource> BackgroundSound;
  bool shouldWait = false;
  // The panel with the job text, the example and the rows of pieces.
  engine::Ref<RecycleIntroContainer> IntroContainerRecycle;

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);
  void SpawnTrash();
  // Pays the salary per item times the multiplier, truncated.
  void AddCash(float scoreMuliplier);
  // Takes half a salary per item, never below 0.
  void RemoveCash();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine SpawnLoop();
  engine::Routine PauseGameDelay();
  void AfterCountdown();
  void FadeSound(float from, float to);

  engine::Coroutine spawning_;
  engine::Tweener soundTween_;
  bool ending_ = false;
  bool warnedEmpty_ = false;
};

}  // namespace game
