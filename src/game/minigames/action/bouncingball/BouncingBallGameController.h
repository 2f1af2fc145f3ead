#pragma once
// The pinball job: a cannon fires a ball high over a goal placed at
// random; the player taps the board to place pins the ball bounces off.
// Each goal pays the salary per item times a multiplier that grows by 0.1
// a goal, and moves goal and cannon. A clear button takes the pins away,
// resets the multiplier and rests for 15 s.
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/minigames/framework/MiniGameBehaviour.h"

namespace game {

class BouncingBallCannon;
class BouncingBallPinPlacement;

class BouncingBallGameController : public MiniGameBehaviour {
 public:
  static constexpr const char* kScreenName = "BouncingBallGame";
  static constexpr const char* kClearBoardLog = "ClearBoard";
  static constexpr const char* kMultiplierChild = "GoldMultiplierText";
  static constexpr float kStartSeconds = 3;
  static constexpr float kEndCheckSeconds = 0.3f;
  static constexpr float kMultiplierStep = 0.1f;
  // Where Reset puts the goal and the cannon, in world units.
  static constexpr float kGoalMinX = -4.5f, kGoalMaxX = 6;
  static constexpr float kGoalMinY = -4.5f, kGoalMaxY = 2;
  static constexpr float kCannonX = -7;
  static constexpr float kCannonMinY = -4, kCannonMaxY = 0.5f;
  static constexpr int kCannonMinAngle = -35, kCannonMaxAngle = -21;  // degrees, inclusive

  // The one live controller, or null.
  static BouncingBallGameController* instance();

  // Set while play is over (time up) until a continue's countdown ends.
  bool isPaused = false;
  int MaxTime = 60;
  engine::Ref<BouncingBallPinPlacement> pinner;
  engine::Ref<engine::Transform> pinParent;
  engine::Ref<engine::TextLabel> GoldMultiplierText;
  float goldMultiplier = 1;
  engine::Ref<engine::GameObject> countdown;
  engine::Ref<engine::Transform> goal;
  engine::Ref<engine::Transform> cannon;
  int extraTime = 0;

  float GoldMultiplier() const { return goldMultiplier; }
  void set_GoldMultiplier(float value);

  // A goal: pays the multiplier's share, moves goal and cannon, raises the
  // multiplier.
  void Score();
  void AddGold(int gold);
  // Goal and cannon to new random places, and the cannon's new power.
  void Reset();
  // Every pin away, goal and cannon moved, the multiplier back to 1.
  void ClearBoard();
  void EndGame();
  void AfterCountdown();
  void UpdateGoldMultiplierText();

  // The cannon on `cannon`, or null.
  BouncingBallCannon* Cannon() const;

  void StartGame();
  void PauseGame();
  void ContinueGame(int seconds);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine EndRoutine();
  bool ending_ = false;
};

}  // namespace game
