#pragma once
// The tap-to-play overlay over the paddle game: a press on it takes it
// away, shows the drag area and the paddles, hides the tutorial and the
// cash counter, and starts the game.
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace game {

class PongRestart : public engine::Behaviour {
 public:
  static constexpr const char* kTutorialName = "TutorialObject";
  static constexpr const char* kCashCounterName = "CashCounter";
  static constexpr const char* kBlackAreaName = "BlackArea";
  static constexpr const char* kPlayerName = "PongPlayer";
  static constexpr const char* kBallName = "PongBall";

  bool isActive = true;
  engine::Ref<engine::GameObject> mouseDragObject;
  engine::Ref<engine::GameObject> tutorialObject;
  engine::Ref<engine::GameObject> cashCounterObject;

  void mouseDown();
  void hide();
  void show();

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> cam_;
};

}  // namespace game
