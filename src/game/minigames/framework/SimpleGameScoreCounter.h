#pragma once
// The simple game's score display: the score counted up in text and the
// bar filled to score / success score. It carries the game timer.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;
class GameProgressBarScript;
class GameTimerScript;
class SimpleGameController;

class SimpleGameScoreCounter : public engine::Behaviour {
 public:
  static constexpr float kCountSeconds = 1;

  engine::Ref<engine::TextLabel> scoreText;
  // Replaced on the first frame by the bar among the children.
  engine::Ref<GameProgressBarScript> progressBar;
  engine::Ref<AsyncImageScript> EventImageLoader;
  engine::Ref<GameTimerScript> GameTimer;

  SimpleGameController* controller() const { return controller_.get(); }

  void UpdateProgressBar();

  void Start() override;

 private:
  engine::Ref<SimpleGameController> controller_;
};

}  // namespace game
