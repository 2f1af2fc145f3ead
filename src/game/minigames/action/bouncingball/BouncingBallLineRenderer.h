#pragma once
// The trail of the ball in flight: a point every 0.05 s where the ball is,
// in the scoring colour once it has scored.
#include <array>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"

namespace game {

class BouncingBallLineRenderer : public engine::Behaviour {
 public:
  static constexpr float kPointSeconds = 0.05f;

  engine::Ref<engine::LineRenderer> liner;
  engine::Ref<engine::GameObject> ball;
  bool draw = false;
  // The trail's looks: 0 normal, 1 scoring.
  std::array<engine::Color, 2> lineMat{engine::Color::white(), engine::Color{1, 0.84f, 0, 1}};

  // Starts the trail over for the ball.
  void NewBall(engine::GameObject* newBall);
  // The scoring look.
  void Scoring();

  void Start() override;

 private:
  engine::LineRenderer* Liner();
  void Look(int material);
  engine::Routine UpdateLine();

  engine::Coroutine tracing_;
};

}  // namespace game
