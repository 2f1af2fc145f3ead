#pragma once
// The basketball job: throw the ball at the hoop with a short upward drag.
// Each basket pays the salary per item times the streak (1, 2, then 3);
// from 30 earned the hoop moves after each basket, further as the earnings
// grow. The timed mode plays 60 s on the salary counter; the lives mode
// (`alternative`) plays until three throws have scored nothing, on the
// score-and-lives display.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class Basketball;
class BasketballGoal;
class LifeScoreScript;

class BasketballController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "BasketballGame";
  static constexpr int kMaxMultiplier = 3;
  // Earnings from which a basket moves the hoop, and the reach of the move
  // below the next two marks and above them.
  static constexpr int kMoveFrom = 30;
  static constexpr int kNearUntil = 100;
  static constexpr int kMiddleUntil = 150;
  static constexpr float kNearReach = 1;
  static constexpr float kMiddleReach = 2;
  static constexpr float kFarReach = 100;
  // A basket falling faster than this swishes.
  static constexpr float kSwishSpeed = 10;
  static constexpr float kEndCheckSeconds = 0.3f;
  static constexpr float kMusicLow = 0.2f;

  // The reach of the hoop's move after a basket that brings the earnings
  // to `earned`; 0 when it stays.
  static float MoveReach(int earned);

  engine::Ref<LifeScoreScript> LifeScore;
  engine::Ref<Basketball> basketball;
  engine::Ref<BasketballGoal> goal;
  // The floating "+" label of a basket's pay: a text and a sprite among its
  // children.
  engine::Ref<engine::GameObject> textObject;
  int MaxTime = 60;
  int ExtraTime = 10;
  engine::Ref<engine::AudioSource> netSource;
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicClips;
  bool canClick = false;
  bool scored = false;
  bool alternative = false;

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);
  // Play opens: after the countdown of a start or a continue.
  void Begin();
  void EndGame();
  // Pays the salary per item times the multiplier and floats the label.
  void AddCash(float multiplier);
  // A basket: the pay, the streak, the hoop's move.
  void Score();
  // What the job has earned so far: the salary counter's amount, or in the
  // lives mode the display's score.
  int Earned() const;

  void Awake() override;
  void Start() override;

 private:
  void FadeMusic(float from, float to);
  void FloatLabel(int amount);
  engine::Routine EndGameDelay();

  engine::Tweener musicTween_;
  bool ending_ = false;
};

}  // namespace game
