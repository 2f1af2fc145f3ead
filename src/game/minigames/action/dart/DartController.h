#pragma once
// The dart job: throw darts at the board for a fixed time; each throw pays
// a share of the salary per item by how near it lands to the centre.
// Bullseyes in a row raise a banner; darts that land near stuck darts knock
// them off.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class DartPool;
class DartCircle;
class DartAmmo;

// What one landing distance from the centre earns.
struct DartScore {
  float factor = 0;  // share of the salary per item
  bool bullseye = false;
  bool miss = false;  // the dart falls off
};

class DartController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "DartGame";
  static constexpr engine::Vector3 kBoardCentre{0, -0.45f, 0};
  static constexpr float kBullseyeRadius = 0.1f;
  static constexpr float kInnerRadius = 0.2f;
  static constexpr float kMiddleRadius = 1.45f;
  static constexpr float kOuterRadius = 2.3f;
  static constexpr float kFlightSeconds = 0.2f;
  static constexpr float kEndCheckSeconds = 0.3f;
  static constexpr float kMusicLow = 0.2f;

  // The pay of a landing at distance d from the board's centre. A landing
  // exactly on a ring's line counts as a miss.
  static DartScore Score(float distance);

  engine::Ref<game::DartPool> DartPool;
  engine::Ref<game::DartCircle> DartCircle;
  engine::Ref<DartAmmo> dartAmmo;
  engine::Ref<engine::GameObject> bullseyeObject;
  // Index = place in the streak (0 = the first bullseye in a row).
  std::vector<engine::Ref<engine::GameObject>> bullseyeTexts;
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  engine::Ref<engine::AudioSource> throwSource;
  engine::Ref<engine::AudioSource> hitSource;
  int MaxTime = 80;
  int ExtraTime = 10;
  bool canClick = false;
  int bullseyeAmount = 0;

  // Throws a pooled dart at the position; only a scored throw pays.
  void ThrowDart(engine::Vector3 position, bool calculateCash = false);
  // Pays the salary per item times the factor, rounded half to even.
  void AddCash(float factor);
  // Ends play as time running out does, without lowering the music.
  void endGame();
  void ShowBullseyeText();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;

 private:
  void AfterCountdown();
  void FadeMusic(float from, float to);
  void Stop(bool lowerMusic);
  engine::Routine EndGameDelay();

  engine::Tweener musicTween_;
  engine::Tweener bannerTween_;
  bool ending_ = false;
};

}  // namespace game
