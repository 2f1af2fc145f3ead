#pragma once
// The milkshake pouring job: milkshake of three flavours runs from the
// containers at the top through pipes to outlets; the player drags a glass
// under the streams, each full glass pays the salary per item, and what
// misses the glass grows puddles on the floor. Two streams flow for the
// whole play time.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class MilkshakeGenerator;
class MilkshakeGlass;
class MilkshakePile;

class MilkshakeController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "MilkshakeGame";
  static constexpr const char* kNoPileLog =
      "MilkshakeController: the puddle template has no MilkshakePile";
  static constexpr int kStreams = 2;
  // A spill nearer than this to a puddle grows it.
  static constexpr float kPileReach = 1;
  static constexpr float kMusicLow = 0.2f;
  static constexpr float kMusicFadeSeconds = 1;
  static constexpr double kEndCheckSeconds = 0.3;

  engine::Ref<MilkshakeGenerator> generator;
  engine::Ref<MilkshakeGlass> glass;
  engine::Prefab pilePrefab;
  int MaxTime = 60;
  int ExtraTime = 10;
  // The liquid of each flavour, by flavour value.
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  // In order of creation.
  std::vector<engine::Ref<MilkshakePile>> piles;
  // Play runs: the glass moves, fills and is paid for.
  bool canClick = false;

  void Awake() override;
  void Start() override;

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void StartPouring();
  void StopPouring();
  void Begin();
  void EndGame();
  void AddCash();
  void AddPile(engine::Vector3 pos, engine::Color color);
  // Play has ended (time out or pause) and no continue has begun.
  bool Ended() const { return ending_; }

 private:
  void Countdown();
  void FadeMusic(float from, float to);
  engine::Routine EndGameDelay();

  engine::Tweener musicTween_;
  bool ending_ = false;
  bool warnedPile_ = false;
};

}  // namespace game
