/*
 * Keeps the state that the ball, the goal and the multiplier target share during a round. The ball
 * takes a press only while canClick is true; the target sets multiplier as the ball passes in and
 * out, and the goal's call to AddCash pays by it. Begin and EndGame open and close play, and
 * ContinueGame can lead to another Begin after an end.
 */
#pragma once
// The penalty kick job: kick the ball past the keeper for 60 s; each goal
// pays the salary per item, twice when the ball passes through the moving
// multiplier target.
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class SoccerGameBall;
class SoccerGameGradient;
class SoccerGameMultiplier;

class SoccerGameController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "SoccerGame";
  static constexpr float kEndCheckSeconds = 0.3f;
  // A ball slower than this towards the goal no longer holds back the end popup.
  static constexpr float kStillDepthSpeed = 0.1f;
  static constexpr float kZoomSpeed = 5;
  static constexpr float kZoomHeight = 1.83f;
  static constexpr float kZoomDepth = -2.7f;
  // ZoomCamera returns to this depth, 3 units behind its closest point at kZoomDepth.
  static constexpr float kRestDepth = -5.7f;
  static constexpr engine::Vector3 kHintFrom{0, -2.32f, 0};
  static constexpr engine::Vector3 kHintTo{0, -4, 0};

  engine::Ref<SoccerGameBall> ball;
  engine::Ref<SoccerGameGradient> gradient;
  engine::Ref<engine::Camera> gameCamera;
  engine::Ref<engine::Transform> goalTransform;
  engine::Ref<SoccerGameMultiplier> scoreMultiplier;
  engine::Ref<engine::GameObject> goalText;
  engine::Ref<engine::GameObject> timesTwoText;
  engine::Ref<engine::GameObject> missText;
  engine::Ref<engine::GameObject> saveText;
  engine::Ref<engine::Transform> shootLocationsParent;
  // The chosen spot's local position; PositionBall adds a lift of 0.5 to it.
  engine::Vector3 ballSpawnPos{0, 0, 0};
  int MaxTime = 60;
  int ExtraTime = 10;
  engine::Ref<engine::Camera> perspectiveCamera;
  engine::Ref<engine::AudioSource> ambientSource;
  engine::Ref<engine::AudioSource> cheersSource;
  engine::Ref<engine::AudioSource> missedSource;
  int multiplier = 1;
  bool canClick = false;
  // Holds back the result texts from a goal until the ball is reset.
  bool scored = false;
  // True until the first miss or save text of a kick has played its sound.
  bool canPlayMissed = true;

  void Begin();
  void EndGame();
  void AddCash();
  void ZoomCamera(engine::Vector3 towards, float speed);
  void ActivateAndShow(engine::GameObject* text, bool missed);
  void ChangePenaltyPosition(int index);
  void ShowGoalText() { ActivateAndShow(goalText, false); }
  void ShowTimesTwoText() { ActivateAndShow(timesTwoText, false); }
  void ShowMissText() { ActivateAndShow(missText, true); }
  void ShowSaveText() { ActivateAndShow(saveText, true); }

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;
  // Keys 1 and 2 pick the shooting spot.
  void Update() override;

 private:
  engine::Routine EndGameDelay();

  engine::Sequence zoom_;
  // True from EndGame until the next Begin, so that the popup is asked for once.
  bool ending_ = false;
};

}  // namespace game
