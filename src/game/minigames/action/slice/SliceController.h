#pragma once
// The fruit slicing job: fruit and now and then an obstacle are thrown up
// from below the screen for a fixed time; a finger dragged across a fruit
// pays the salary per item and sends its halves into the bowl, whose scale
// shows the weight; an obstacle costs a penalty and flashes the background
// red. Throws come faster as the time runs down.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class SliceController : public MiniGameBehaviour {
 public:
  // Every thrown object finds the controller by this name.
  static constexpr const char* kObjectName = "SliceHandler";
  static constexpr const char* kScreenName = "SliceGame";
  // What may be cut, and what cuts it.
  static constexpr const char* kObjectsTag = "Objects";
  static constexpr const char* kCollisionPointTag = "CollisionPoint";
  static constexpr const char* kEmptyScaleText = "0 kg";
  static constexpr float kThrowY = -7;
  static constexpr float kThrowZ = -2;
  static constexpr float kThrowXSpeedMin = -2;
  static constexpr float kThrowXSpeedMax = 4;
  static constexpr float kHalfZ = -0.1f;
  static constexpr engine::Vector2 kLeftHalfVelocity{-1, 3};
  static constexpr engine::Vector2 kRightHalfVelocity{1, 3};
  static constexpr float kBowlLift = 4;
  static constexpr float kBowlSpread = 1;
  static constexpr float kHalfFadeSeconds = 1;
  static constexpr engine::Color kBlinkColour{1, 0, 0, 1};
  static constexpr float kBlinkSeconds = 0.5f;
  static constexpr float kEndCheckSeconds = 0.3f;
  static constexpr float kSoundLow = 0.2f;
  static constexpr int kPunishmentItems = 5;

  // How far apart throws come while the share of the play time left is at
  // least `fromRatio` (and below the row above's).
  struct IntervalRow {
    float fromRatio;
    float min;
    float max;
  };
  static constexpr IntervalRow kIntervals[] = {
      {0.85f, 1, 2},         {0.7f, 0.75f, 2.75f},  {0.55f, 0.5f, 1.5f}, {0.4f, 0.4f, 1},
      {0.25f, 0.35f, 0.75f}, {0.1f, 0.325f, 0.65f}, {0, 0.3f, 0.55f},
  };
  // The row for that share of the time left; below 0 the last one.
  static const IntervalRow& IntervalFor(float ratio);
  // What the scale shows for the salary earned: 0.005 kg a coin, to one
  // decimal with halves rounded up, as "1.0kg".
  static std::string ScaleText(int32_t cash);

  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::AudioSource> BackgroundSound;
  // Not read by the game.
  bool isMouseDown = false;
  engine::Ref<engine::GameObject> bowl;
  engine::Prefab sliceObjectLink1, sliceObjectLink2, sliceObjectLink3, sliceObjectLink4;
  engine::Prefab avoidObjectLink1;
  // The four fruit and the obstacle, in that order, from the first frame.
  std::vector<engine::Prefab> SpawnObjects;
  engine::Prefab Apple_Left, Apple_Right, Banana_Left, Banana_Right, Orange_Left, Orange_Right,
      Pear_Left, Pear_Right;
  // Degrees per second of spin.
  float ObjectRotationFactor = 30;
  float TweenTime = 0.5f;
  float Spawn_ySpeedMin = 14;
  float Spawn_ySpeedMax = 20;
  engine::Ref<engine::TextLabel> scaleText;
  int RoundTime = 40;
  // Five salaries, from the first frame.
  int Punishment = 0;
  int ExtraTime = 10;
  bool maySlice = true;
  // The finger is down this frame.
  bool isMouseDownOn = false;
  bool isPaused = true;
  // 0: a new interval is to be drawn.
  float timeNext = 0;
  float timePassed = 0;
  float leftMost = -3;
  float rightMost = -3;

  void addCash(int cash);
  void removeCashAsPunishmentAndBlink();
  void addToBowl(engine::GameObject* fruitSlice, bool isLeft);
  void setScaleText();
  void throwFruit();
  void setNewTimeNext();

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The countdown, then play: the timer runs, cuts are taken, the quit
  // button shows and the sound fades in.
  void Resume();
  void FadeSoundIn();
  float Random(float from, float to);
  engine::Routine blinkBackground();
  engine::Routine FreezeRigidBody(engine::Ref<engine::GameObject> body);
  engine::Routine PauseGameDelay();

  engine::Tweener soundTween_;
  bool ending_ = false;
};

}  // namespace game
